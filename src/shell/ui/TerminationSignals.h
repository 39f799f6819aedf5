#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

/// Turns SIGTERM and SIGINT into a call on the user-interface thread, so that a logout or a
/// shutdown ends the program the way "Beenden" does instead of being swallowed (the database
/// engine installs handlers of its own that do not end the process). One instance per process,
/// made on the user-interface thread before the first connection: the engine's threads, started
/// later, inherit the signals blocked.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

    /// Installs the handlers again. The engine installs its own on its first connection, which
    /// shut it down under the program's feet; call this once a connection was made.
    void takeOver();

private:
    static void handle(int signal);

    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier;
    int m_signalFd = -1;
};
