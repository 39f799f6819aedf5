#include "link/RemoteTest.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "link/LiveProtocolRows.h"
#include "link/TesterLink.h"
#include "link/TesterVersion.h"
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
const QString kNoRecord = QStringLiteral("Die Prüfung ist beendet, ihr Datensatz kam aber nicht vollständig an.\n"
                                         "Es gibt nichts anzuzeigen oder zu speichern.");
const QString kRunning = QStringLiteral("test is running!");

}

RemoteTest::RemoteTest(TesterLink& link, DataModule& data, RemoteTestUi& ui, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_data(data)
    , m_ui(ui)
{
    m_timer.setInterval(HeartbeatIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RemoteTest::onTimerTick);
    connect(&m_link, &TesterLink::messagesArrived, this, &RemoteTest::interpret);
    connect(&m_link, &TesterLink::portFailed, this, &RemoteTest::onPortFailed);
}

void RemoteTest::start(const StartDevice& device)
{
    if (!m_link.isOpen()) {
        m_state = State::CheckingTester;
        if (m_link.open())
            m_testerVersion = m_link.queryTesterVersion();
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
    m_reader.reset();
    const QByteArray command = startCommand(device);
    if (m_link.send(command) != command.size()) {
        m_state = State::Idle;
        end(End::NotStarted);
        return;
    }
    m_state = State::Running;
    m_blinking = true;
    m_blinkShown = false;
    m_heartbeats = 1;
    m_heartbeatsAtLastTick = 0;
    m_timer.start();
    m_ui.showRunning();
    setStrip({});
}

void RemoteTest::interpret()
{
    const TesterMessageReader::Result result = m_reader.read(m_link.ring());
    if (result.acknowledged)
        setStrip({m_strip.text, TestStrip::Colour::Red});
    if (result.status)
        react(*result.status);
}

void RemoteTest::react(char status)
{
    using Severity = RemoteTestUi::Severity;
    switch (status) {
    case '0':
        m_ui.showMessage(Severity::Warning, kNotReady);
        break;
    case '1':
        m_timer.stop();
        finish();
        break;
    case '2':
        m_timer.stop();
        m_state = State::Idle;
        setStrip({});
        m_ui.showMessage(Severity::Warning, kStoreFailed);
        end(End::StoreFailed);
        break;
    case '4':
        onHeartbeat();
        break;
    case '5':
        m_timer.stop();
        m_state = State::Idle;
        setStrip({});
        m_ui.showMessage(Severity::Note, kAborted);
        setStrip({QString(), TestStrip::Colour::Lime});
        end(End::Aborted);
        break;
    case '6':
    case '7':
        m_timer.stop();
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
    if (m_blinking) {
        m_blinkShown = !m_blinkShown;
        if (m_blinkShown)
            text = kRunning;
    }
    setStrip({text, TestStrip::Colour::Lime});
}

void RemoteTest::onTimerTick()
{
    if (m_heartbeats != m_heartbeatsAtLastTick) {
        m_heartbeatsAtLastTick = m_heartbeats;
        return;
    }
    m_timer.stop();
    m_blinking = false;
    end(End::FellSilent);
}

void RemoteTest::finish()
{
    m_state = State::Idle;
    // A frame cut short would show, and could store, zero bytes as measured values.
    if (!m_reader.recordComplete()) {
        m_ui.showMessage(RemoteTestUi::Severity::Warning, kNoRecord);
        end(End::NoRecord);
        return;
    }
    LiveTestResult result{m_reader.record(), {}, m_device.idPid, m_device.deviceTypeKey};
    try {
        result.rows = liveProtocolRows(result.record, lookUpResultTexts(m_data.resultTexts));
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

void RemoteTest::end(End how)
{
    emit ended(how);
}

void RemoteTest::setStrip(const TestStrip& strip)
{
    m_strip = strip;
    m_ui.showStrip(strip);
}

void RemoteTest::onPortFailed(const QString& details)
{
    const bool wasRunning = m_state == State::Running;
    if (wasRunning) {
        m_timer.stop();
        m_blinking = false;
        m_state = State::Idle;
    }
    m_ui.showMessage(RemoteTestUi::Severity::Error, kPortFailed, details);
    if (wasRunning)
        end(End::PortLost);
}
