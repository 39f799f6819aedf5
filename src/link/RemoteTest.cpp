/*
 * Runs one remote test on the tester. start opens the port if needed, reads the tester's version,
 * refuses versions up to NewestUnsupported, sends the start command and enters Running. interpret
 * reads messages from the link's receive ring through m_reader, and react acts on each status
 * character; status '1' leads to finish, which builds the protocol rows and shows the result. Two
 * timers guard a running test. The heartbeat timer stops it when no heartbeat came between two
 * ticks. The single-shot frame gap, restarted by every received byte, catches a record that stops
 * midway. Every ending emits ended through end, and endings from Running go through halt first.
 */
#include "link/RemoteTest.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "link/TesterLink.h"
#include "link/TesterVersion.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ResultTextLookup.h"

namespace {
const QString kPortFailed = QStringLiteral("Schnittstelle kann nicht geöffnet werden!");
const QString kRejected
    = QStringLiteral("Der Tester kann nicht für die Fernbedienung\nmit diesem Programm verwendet werden!");
const QString kNotReady
    = QStringLiteral("Der Tester steht nicht in eine der möglichen\rStartinstellungen für eine Fernbedienung!");
const QString kStoreFailed = QStringLiteral("Fehler beim Speichern der Daten auf dem Tester!");
const QString kAborted = QStringLiteral("Prüfung wurde durch Nutzer abgebrochen!");
const QString kLanguageSet = QStringLiteral("Spracheinstellung wurde erfolgreich abgeschlossen.");
const QString kLanguageFailed = QStringLiteral("Spracheinstellung war nicht erfolgreich!");
const QString kSilent = QStringLiteral("Der Tester meldet sich nicht mehr: während der Prüfung kam über mehrere "
                                       "Sekunden kein Lebenszeichen.\n"
                                       "Die Prüfung wurde beendet. Bitte den Tester und seine Verbindung prüfen.");
const QString kRunning = QStringLiteral("Prüfung läuft!");
const QString kDisconnected = QStringLiteral("Tester nicht verbunden");

// Builds the shared wording for the three ways a record can fail to arrive whole.
QString incomplete(const QString& cause)
{
    return "Die Prüfung ist unvollständig: " + cause + "\nEs gibt nichts anzuzeigen oder zu speichern.";
}
const QString kNoRecord = incomplete("der Tester hat sie beendet, ohne ihren Datensatz ganz zu senden.");
const QString kFrameCut = incomplete("der Datensatz des Testers kam abgeschnitten an.");
const QString kFrameStalled = incomplete("der Datensatz des Testers blieb mitten in der Übertragung stehen.");

QString lostDuringTest(const QString& port)
{
    return QString("Die Verbindung zum Tester ist abgerissen: der Tester oder die Schnittstelle \"%1\" ist nicht "
                   "mehr angeschlossen.\nDie Prüfung wurde beendet.")
        .arg(port);
}
QString notConnected(const QString& port)
{
    return QString("Der Tester ist nicht mehr angeschlossen: die Schnittstelle \"%1\" ist nicht mehr vorhanden oder "
                   "antwortet nicht.\nBitte den Tester anschließen und die Prüfung erneut starten.")
        .arg(port);
}
}

RemoteTest::RemoteTest(TesterLink& link, DataModule& data, RemoteTestUi& ui, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_data(data)
    , m_ui(ui)
{
    // The heartbeat timer repeats for the whole test; the frame gap fires once, after a pause in
    // the bytes.
    m_timer.setInterval(HeartbeatIntervalMs);
    m_frameGap.setInterval(FrameGapMs);
    m_frameGap.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RemoteTest::onTimerTick);
    connect(&m_frameGap, &QTimer::timeout, this, &RemoteTest::onFrameGap);
    connect(&m_link, &TesterLink::messagesArrived, this, &RemoteTest::interpret);
    connect(&m_link, &TesterLink::portLost, this, &RemoteTest::onPortLost);
    // Each byte restarts the gap, so it fires only after FrameGapMs without any byte during a
    // running test.
    connect(&m_link, &TesterLink::bytesReceived, this, [this] {
        if (m_state == State::Running)
            m_frameGap.start();
    });
}

void RemoteTest::start(const StartDevice& device)
{
    // The user asks for the tester now: a port lost since the last test is said here, if
    // opening it again does not bring the tester back.
    const auto reportedLoss = [this] {
        // Only a port that is still closed and has a recorded loss is reported; the message, the
        // PortLost end and true follow.
        if (m_link.isOpen() || m_link.lostDetails().isEmpty())
            return false;
        m_state = State::Idle;
        QString details = "Verbindung verloren: " + m_link.lostDetails();
        if (!m_link.errorString().isEmpty())
            details += "\nErneutes Öffnen: " + m_link.errorString();
        m_ui.showMessage(RemoteTestUi::Severity::Error, notConnected(m_link.portSettings().portName), details);
        end(End::PortLost);
        return true;
    };
    m_link.checkStillConnected();
    if (!m_link.isOpen()) {
        m_state = State::CheckingTester;
        // The version is only asked for when opening succeeded.
        if (m_link.open())
            m_testerVersion = m_link.queryTesterVersion();
        if (reportedLoss())
            return;
        if (!m_link.isOpen())
            m_ui.showMessage(RemoteTestUi::Severity::Error, kPortFailed, m_link.errorString());
    }
    // A port that failed to open leaves the version of an earlier start; the command then
    // cannot be handed over below.
    if (m_testerVersion <= testerversion::NewestUnsupported) {
        m_link.close();
        m_state = State::Idle;
        m_ui.showMessage(RemoteTestUi::Severity::Error, kRejected);
        end(End::Rejected);
        return;
    }
    m_state = State::Starting;
    m_device = device;
    // Clears what the reader held from an earlier test, so its bytes do not count for this one.
    m_reader.reset();
    const QByteArray command = startCommand(device);
    // A partial send counts as a failure. It is reported as a port loss when that is the cause;
    // otherwise the test ends NotStarted without a message here.
    if (m_link.send(command) != command.size()) {
        if (reportedLoss())
            return;
        m_state = State::Idle;
        end(End::NotStarted);
        return;
    }
    m_state = State::Running;
    m_blinking = true;
    m_blinkShown = false;
    // Starting at 1 against 0 lets the first tick pass: if no heartbeat comes, the second tick
    // finds 1 equal to 1 and stops the test, so the tester has up to two intervals for its first
    // heartbeat.
    m_heartbeats = 1;
    m_heartbeatsAtLastTick = 0;
    m_timer.start();
    m_ui.showRunning();
    setStrip({});
}

void RemoteTest::interpret()
{
    const TesterMessageReader::Result result = m_reader.read(m_link.ring());
    // Once the test is not running, only '6' and '7' are acted on.
    if (m_state != State::Running) {
        // A test that ended takes nothing more from the tester (a late record or status 1 would
        // show a result nobody waits for); the language setting reports at any time.
        if (result.status == '6' || result.status == '7')
            react(*result.status);
        return;
    }
    if (result.frameDiscarded) {
        stop(End::Incomplete, kFrameCut);
        return;
    }
    // An acknowledgement turns the strip red and keeps its text.
    if (result.acknowledged)
        setStrip({m_strip.text, TestStrip::Colour::Red});
    if (result.status)
        react(*result.status);
}

void RemoteTest::react(char status)
{
    using Severity = RemoteTestUi::Severity;
    switch (status) {
    // The test keeps running after this warning; the tester was not ready for the command.
    case '0':
        m_ui.showMessage(Severity::Warning, kNotReady);
        break;
    case '1':
        finish();
        break;
    case '2':
        halt();
        // The strip is cleared before the warning, so no running state shows behind it.
        setStrip({});
        m_ui.showMessage(Severity::Warning, kStoreFailed);
        end(End::StoreFailed);
        break;
    case '4':
        onHeartbeat();
        break;
    case '5':
        halt();
        setStrip({});
        m_ui.showMessage(Severity::Note, kAborted);
        // After the note the strip turns lime again, without text.
        setStrip({QString(), TestStrip::Colour::Lime});
        end(End::Aborted);
        break;
    case '6':
    case '7':
        halt();
        m_ui.showMessage(Severity::Note, status == '6' ? kLanguageSet : kLanguageFailed);
        end(End::LanguageSet);
        break;
    default: // '3' asks for nothing
        break;
    }
}

void RemoteTest::onHeartbeat()
{
    ++m_heartbeats;
    QString text;
    // Toggles on each heartbeat: the first shows "Prüfung läuft!", the second an empty lime strip,
    // the third the text again.
    if (m_blinking) {
        m_blinkShown = !m_blinkShown;
        if (m_blinkShown)
            text = kRunning;
    }
    setStrip({text, TestStrip::Colour::Lime});
}

void RemoteTest::onTimerTick()
{
    // Any heartbeat since the last tick keeps the test alive for another interval.
    if (m_heartbeats != m_heartbeatsAtLastTick) {
        m_heartbeatsAtLastTick = m_heartbeats;
        return;
    }
    stop(End::FellSilent, kSilent);
}

void RemoteTest::onFrameGap()
{
    if (m_state != State::Running)
        return;
    interpret(); // what came after the last terminator
    // A frame still half read after the pause will not be completed: the reader drops it and the
    // test ends as incomplete.
    if (m_state == State::Running && m_reader.frameInProgress()) {
        m_reader.abandonFrame();
        stop(End::Incomplete, kFrameStalled);
    }
}

void RemoteTest::finish()
{
    halt();
    // Status '1' without a whole record leaves nothing to show or store.
    if (!m_reader.recordComplete()) {
        setStrip({});
        m_ui.showMessage(RemoteTestUi::Severity::Error, kNoRecord);
        end(End::Incomplete);
        return;
    }
    LiveTestResult result{m_reader.record(), {}, m_device.idPid, m_device.deviceTypeKey};
    try {
        // A DatabaseError from looking up the result texts or generating the rows leaves rows
        // empty.
        result.rows = generateProtocol(result.record, lookUpResultTexts(m_data.resultTexts));
    } catch (const DatabaseError& e) {
        // The result is still shown, to be stored or written to a file; only its lines are missing.
        const ErrorReport report = errorReport(e);
        m_ui.showMessage(RemoteTestUi::Severity::Error,
                         "Die Protokollzeilen der Prüfung konnten nicht erzeugt werden. " + report.cause,
                         report.details);
    }
    m_ui.showResult(result);
    end(End::Finished);
}

void RemoteTest::halt()
{
    m_timer.stop();
    m_frameGap.stop();
    m_blinking = false;
    // Idle makes interpret ignore everything but '6' and '7' from now on.
    m_state = State::Idle;
}

void RemoteTest::stop(End how, const QString& message, const QString& details, const TestStrip& strip)
{
    halt();
    // The strip is set before the error is shown, then ended is emitted.
    setStrip(strip);
    m_ui.showMessage(RemoteTestUi::Severity::Error, message, details);
    end(how);
}

void RemoteTest::end(End how)
{
    emit ended(how);
}

void RemoteTest::setStrip(const TestStrip& strip)
{
    m_strip = strip;
    m_ui.showStrip(strip);
}

void RemoteTest::onPortLost(const QString& details)
{
    const TestStrip disconnected{kDisconnected, TestStrip::Colour::Window};
    // During a test the loss ends it with a message naming the port; otherwise only the strip
    // changes.
    if (m_state == State::Running) {
        stop(End::PortLost, lostDuringTest(m_link.portSettings().portName), details, disconnected);
        return;
    }
    // Nobody asked: no message now. The strip stops showing a live tester, and the next start
    // opens the port again (and says so if it cannot).
    setStrip(disconnected);
}
