#pragma once

/// SIGTERM and SIGINT stop a qxtool command cleanly: the engine's own handler (which shuts its
/// connections down, or not, depending on where the work is) never sees them; the first makes
/// the work fail at its next engine call as cancelled, so the command says "abgebrochen", rolls
/// back what it had not committed and exits with its failure code. A command that does not end
/// within a few seconds (no engine call pending: a remote test waiting for the tester), or a
/// second signal, ends the process as the signal's default would.
///
/// Created first in main, before any thread: the threads started later inherit the blocked signals.
class StopSignals
{
public:
    StopSignals();
};
