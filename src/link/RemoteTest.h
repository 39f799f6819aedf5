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
/// rows are shown. Every way a test ends other than with its result is said in a message.
///
/// A port lost while no test runs is not reported there and then, unasked: the strip stops
/// showing a live tester, and the next start opens the port again; only if that fails is the
/// loss reported, once.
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
        PortLost,    // the port failed while the test ran, or was lost before and is not back
        Incomplete   // the record did not arrive whole: status 1 without it, or a cut-off frame
    };
    Q_ENUM(End)

    static constexpr int HeartbeatIntervalMs = 4000;
    /// A frame takes some 25 ms at 115200 baud; a pause this long inside one means it was cut.
    static constexpr int FrameGapMs = 1000;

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
    void setFrameGap(int ms) { m_frameGap.setInterval(ms); }

signals:
    void ended(RemoteTest::End end);

private:
    void interpret();
    void react(char status);
    void onHeartbeat();
    void onTimerTick();
    void onFrameGap();
    void finish();
    /// Stops the timers; no test is followed any more.
    void halt();
    /// Ends the test with an error message saying why.
    void stop(End how, const QString& message, const QString& details = {}, const TestStrip& strip = {});
    void end(End how);
    void setStrip(const TestStrip& strip);
    void onPortLost(const QString& details);

    TesterLink& m_link;
    DataModule& m_data;
    RemoteTestUi& m_ui;
    TesterMessageReader m_reader;
    QTimer m_timer;
    QTimer m_frameGap; // single shot, restarted by every delivery while a test runs
    State m_state = State::Idle;
    StartDevice m_device;
    qint32 m_testerVersion = 0;
    int m_heartbeats = 0;
    int m_heartbeatsAtLastTick = 0;
    bool m_blinking = false;
    bool m_blinkShown = false;
    TestStrip m_strip;
};
