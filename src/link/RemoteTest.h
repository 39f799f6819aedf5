#pragma once

#include "link/RemoteTestUi.h"
#include "link/StartCommand.h"
#include "link/TesterMessageReader.h"

#include <QObject>
#include <QTimer>

class DataModule;
class TesterLink;

/// A test started from the PC: checks that the tester can be operated remotely, sends it the
/// device's test configuration and follows the running test through the tester's status messages,
/// a heartbeat timer noticing when it falls silent, until the finished test's record and protocol
/// rows are shown.
class RemoteTest : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, CheckingTester, Starting, Running };
    /// How a test (or its start) ended, for callers that wait for it.
    enum class End {
        Finished,    // status 1: the result was shown
        Rejected,    // the tester is too old or gave no usable identification; the port is closed
        NotStarted,  // the start command could not be handed to the port
        StoreFailed, // status 2
        Aborted,     // status 5
        LanguageSet, // status 6 or 7: the tester left the test for its language setting
        FellSilent,  // the heartbeat timer found no new heartbeat
        PortLost,    // the port failed while the test ran; it is closed
        NoRecord     // status 1 without a complete data frame before it
    };
    Q_ENUM(End)

    static constexpr int HeartbeatIntervalMs = 4000;

    RemoteTest(TesterLink& link, DataModule& data, RemoteTestUi& ui, QObject* parent = nullptr);

    /// Opens the port if needed (asking the tester for its version then), sends the start command
    /// and shows the running test.
    void start(const StartDevice& device);

    State state() const { return m_state; }
    bool isBlinking() const { return m_blinking; }
    bool heartbeatTimerActive() const { return m_timer.isActive(); }
    int heartbeats() const { return m_heartbeats; }
    qint32 testerVersion() const { return m_testerVersion; }
    const TestStrip& strip() const { return m_strip; }
    const TesterMessageReader& reader() const { return m_reader; }
    /// For tests: a shorter heartbeat check.
    void setHeartbeatInterval(int ms) { m_timer.setInterval(ms); }

signals:
    void ended(RemoteTest::End end);

private:
    void interpret();
    void react(char status);
    void onHeartbeat();
    void onTimerTick();
    void finish();
    void end(End how);
    void setStrip(const TestStrip& strip);
    void onPortFailed(const QString& details);

    TesterLink& m_link;
    DataModule& m_data;
    RemoteTestUi& m_ui;
    TesterMessageReader m_reader;
    QTimer m_timer;
    State m_state = State::Idle;
    StartDevice m_device;
    qint32 m_testerVersion = 0;
    int m_heartbeats = 0;
    int m_heartbeatsAtLastTick = 0;
    bool m_blinking = false;
    bool m_blinkShown = false;
    TestStrip m_strip;
};
