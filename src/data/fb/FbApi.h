#pragma once

#include <firebird/Interface.h>

#include <QString>

/// Access to Firebird's embedded engine through its own C++ interfaces.
namespace fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

/// A status for one call sequence; engine errors are thrown as FbException and turned into
/// DatabaseError by rethrowAsDatabaseError().
class Status
{
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* ptr() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

/// Runs fn and converts an engine exception into DatabaseError with the engine's full text.
template <typename Fn> decltype(auto) call(Fn&& fn);

[[noreturn]] void throwDatabaseError(const Firebird::FbException& e);

/// Asked for by a stop signal (qxtool's SIGTERM and SIGINT), from any thread: from then on every
/// engine call fails at once as cancelled, so the work ends at its next statement, and a
/// connection closed afterwards is rolled back instead of committed.
void requestStop();
bool stopRequested();
[[noreturn]] void throwStopped();

template <typename Fn> decltype(auto) call(Fn&& fn)
{
    if (stopRequested())
        throwStopped();
    try {
        return fn();
    } catch (const Firebird::FbException& e) {
        throwDatabaseError(e);
    }
}

/// Points the engine at a private configuration (SuperClassic) so several processes can share a
/// database file. Must run before the first engine call; a FIREBIRD variable set by the user wins.
void useSharedServerMode();

}
