#pragma once

/// Process settings every program of this project needs; call right after constructing the
/// application object and before the first database call.
void prepareCoreEnvironment();
