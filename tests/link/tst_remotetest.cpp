// A remote test over a real pseudo-terminal with a simulated tester at the other end: the start,
// the status reactions, the heartbeat timer and the failures of the port.
#include "data/DataModule.h"
#include "link/RemoteTest.h"
#include "link/TesterLink.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/RecordingRemoteTestUi.h"
#include "support/SampleRecords.h"
#include "support/SimulatedTester.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <thread>

using End = RemoteTest::End;
using Step = SimulatedTester::Step;

namespace {
const QString kFrameCut = "Die Prüfung ist unvollständig: der Datensatz des Testers kam abgeschnitten an.\n"
                          "Es gibt nichts anzuzeigen oder zu speichern.";
const QString kFrameStalled
    = "Die Prüfung ist unvollständig: der Datensatz des Testers blieb mitten in der Übertragung stehen.\n"
      "Es gibt nichts anzuzeigen oder zu speichern.";
const QString kSilent = "Der Tester meldet sich nicht mehr: während der Prüfung kam über mehrere Sekunden kein "
                        "Lebenszeichen.\nDie Prüfung wurde beendet. Bitte den Tester und seine Verbindung prüfen.";
const TestStrip kDisconnected{"Tester nicht verbunden", TestStrip::Colour::Window};
}
Q_DECLARE_METATYPE(QList<SimulatedTester::Step>)
Q_DECLARE_METATYPE(TestStrip::Colour)

class TestRemoteTest : public QObject, private ModuleFixture
{
    Q_OBJECT

    std::unique_ptr<SimulatedTester> m_tester;
    std::unique_ptr<TesterLink> m_link;
    std::unique_ptr<RecordingRemoteTestUi> m_ui;
    std::unique_ptr<RemoteTest> m_test;
    QTemporaryDir m_devices;

    /// The port as the system names a USB adapter: one path, whichever tester is plugged in.
    QString plugIn(const SimulatedTester& tester)
    {
        const QString path = m_devices.filePath("ttyUSB0");
        QFile::remove(path);
        if (!QFile::link(tester.portPath(), path))
            qFatal("no link");
        return path;
    }
    void connectTo(const QString& port)
    {
        PortSettings settings;
        settings.portName = port;
        m_link->setPortSettings(settings);
    }
    StartDevice device(int idPid)
    {
        DataSet& devices = m_module->deviceList;
        devices.first();
        if (!devices.locate("ID_PID", idPid))
            qFatal("no device %d", idPid);
        return StartDevice::fromDeviceList(devices);
    }
    /// Starts the device 1 and waits for the test to end; the end, or nothing within the time.
    std::optional<End> run(int timeoutMs = 5000)
    {
        QSignalSpy ended(m_test.get(), &RemoteTest::ended);
        m_test->start(device(1));
        if (ended.isEmpty() && !ended.wait(timeoutMs))
            return std::nullopt;
        return ended.first().first().value<End>();
    }

private slots:
    void init()
    {
        createDatabase(deviceRows());
        activate();
        m_tester = std::make_unique<SimulatedTester>();
        m_link = std::make_unique<TesterLink>();
        m_ui = std::make_unique<RecordingRemoteTestUi>();
        m_test = std::make_unique<RemoteTest>(*m_link, *m_module, *m_ui);
        m_test->setHeartbeatInterval(300);
        m_test->setFrameGap(150);
        connectTo(plugIn(*m_tester));
    }
    void cleanup()
    {
        m_test.reset();
        m_link.reset();
        m_tester.reset();
        release();
    }

    void finishedTest()
    {
        const TesterRecord record = sampleFinishedRecord();
        m_tester->setScenario(SimulatedTester::finishedWith(record));
        QCOMPARE(run(), End::Finished);
        QCOMPARE(m_tester->startCommands(), QList<QByteArray>{QByteArray("\x01,0,0,815,Bohrmaschine,\x04")});
        QCOMPARE(m_test->testerVersion(), 0x07000001);
        QCOMPARE(m_ui->runningShown, 1);
        QVERIFY(m_ui->messages.isEmpty());
        // The strip blinks with the heartbeats.
        QCOMPARE(m_ui->stripTexts(), (QStringList{"", "Prüfung läuft!", ""}));
        QVERIFY(m_ui->result);
        QCOMPARE(m_ui->result->record.toBytes(), record.toBytes());
        QCOMPARE(m_ui->result->deviceKey, 1);
        QCOMPARE(m_ui->result->deviceTypeKey, 2);
        QCOMPARE(m_ui->result->rows.size(), size_t(13));
        QCOMPARE(m_test->state(), RemoteTest::State::Idle);
        QVERIFY(!m_test->heartbeatTimerActive());
        QVERIFY(m_link->isOpen()); // for the next test
    }

    void garbageBetweenMessages()
    {
        const TesterRecord record = sampleFinishedRecord();
        const QByteArray garbage = QByteArray::fromHex("41ff0a4403") + QByteArray(40, 'z');
        m_tester->setScenario({{garbage},
                               {SimulatedTester::heartbeat() + garbage},
                               {garbage + SimulatedTester::dataFrame(record) + garbage},
                               {SimulatedTester::acknowledgement()},
                               {SimulatedTester::status('1')}});
        QCOMPARE(run(), End::Finished);
        QCOMPARE(m_ui->result->record.toBytes(), record.toBytes());
        QCOMPARE(m_ui->strips.last().colour, TestStrip::Colour::Red); // the acknowledgement
    }

    void reactions_data()
    {
        QTest::addColumn<QList<Step>>("scenario");
        QTest::addColumn<End>("end");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<TestStrip::Colour>("lastColour");
        QTest::newRow("aborted") << QList<Step>{{SimulatedTester::heartbeat()}, {SimulatedTester::status('5')}}
                                 << End::Aborted << QStringList{"Prüfung wurde durch Nutzer abgebrochen!"}
                                 << TestStrip::Colour::Lime;
        QTest::newRow("store failed") << QList<Step>{{SimulatedTester::status('2')}} << End::StoreFailed
                                      << QStringList{"Fehler beim Speichern der Daten auf dem Tester!"}
                                      << TestStrip::Colour::Window;
        QTest::newRow("language") << QList<Step>{{SimulatedTester::status('6')}} << End::LanguageSet
                                  << QStringList{"Spracheinstellung wurde erfolgreich abgeschlossen."}
                                  << TestStrip::Colour::Window;
        QTest::newRow("finished without a whole frame")
            << QList<Step>{{"\x02"
                            "D"
                            + QByteArray(20, 'x')},
                           {SimulatedTester::status('1')}}
            << End::Incomplete << QStringList{kFrameStalled} << TestStrip::Colour::Window;
        // The cut frame's count runs on into what follows; it must not splice a record from it.
        const QByteArray frame = SimulatedTester::dataFrame(sampleFinishedRecord());
        QTest::newRow("cut-off frame, then a whole one")
            << QList<Step>{{SimulatedTester::heartbeat()},
                           {frame.left(2 + 100) + '\x03' + SimulatedTester::status('1') + SimulatedTester::heartbeat()
                            + SimulatedTester::heartbeat() + frame + SimulatedTester::status('1')}}
            << End::Incomplete << QStringList{kFrameCut} << TestStrip::Colour::Window;
        QTest::newRow("finished without a frame")
            << QList<Step>{{SimulatedTester::status('1')}} << End::Incomplete
            << QStringList{"Die Prüfung ist unvollständig: der Tester hat sie beendet, ohne ihren Datensatz ganz zu "
                           "senden.\nEs gibt nichts anzuzeigen oder zu speichern."}
            << TestStrip::Colour::Window;
        QTest::newRow("silent") << QList<Step>{} << End::FellSilent << QStringList{kSilent}
                                << TestStrip::Colour::Window;
    }
    void reactions()
    {
        QFETCH(QList<Step>, scenario);
        m_tester->setScenario(scenario);
        QTEST(run().value_or(End::Finished), "end");
        QTEST(m_ui->messages, "messages");
        QTEST(m_ui->strips.last().colour, "lastColour");
        QVERIFY(!m_test->heartbeatTimerActive());
        QVERIFY(!m_ui->result);
        QCOMPARE(m_test->state(), RemoteTest::State::Idle);
        // What the tester sends after the end changes nothing.
        QTest::qWait(200);
        QVERIFY(!m_ui->result);
        QCOMPARE(m_ui->messages.size(), 1);
    }

    // A tester that falls silent ends the test with a message, no longer "running" with a blink.
    void silentTesterEndsTheTest()
    {
        m_tester->setScenario({{SimulatedTester::heartbeat()}, {SimulatedTester::heartbeat()}});
        QCOMPARE(run(), End::FellSilent);
        QVERIFY(!m_test->isBlinking());
        QCOMPARE(m_test->state(), RemoteTest::State::Idle);
        QCOMPARE(m_ui->messages, QStringList{kSilent});
        QCOMPARE(m_ui->severities, QList<RemoteTestUi::Severity>{RemoteTestUi::Severity::Error});
        QCOMPARE(m_ui->strips.last(), TestStrip{});
    }

    // Status 0 warns; the timer goes on and the test still finishes.
    void notReadyKeepsTheTimer()
    {
        m_tester->setScenario({{SimulatedTester::status('0')}});
        QSignalSpy ended(m_test.get(), &RemoteTest::ended);
        m_test->start(device(1));
        QTRY_COMPARE(m_ui->messages.size(), 1);
        QCOMPARE(m_ui->messages.first(),
                 "Der Tester steht nicht in eine der möglichen\rStartinstellungen für eine Fernbedienung!");
        QCOMPARE(m_ui->severities.first(), RemoteTestUi::Severity::Warning);
        QVERIFY(m_test->heartbeatTimerActive());
        QVERIFY(m_test->isBlinking());
        QVERIFY(ended.isEmpty());
    }

    void testerRejected_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("version 7.0.0.0") << SimulatedTester::identificationReply(0x07000000);
        QTest::newRow("negative") << SimulatedTester::identificationReply(-1);
        QTest::newRow("no reply") << QByteArray();
    }
    void testerRejected()
    {
        QFETCH(QByteArray, reply);
        m_tester->setIdentificationReply(reply);
        m_tester->setScenario({{SimulatedTester::status('1')}});
        QCOMPARE(run(), End::Rejected);
        QCOMPARE(m_ui->messages,
                 QStringList{"Der Tester kann nicht für die Fernbedienung\nmit diesem Programm verwendet werden!"});
        QCOMPARE(m_ui->severities.first(), RemoteTestUi::Severity::Error);
        QVERIFY(!m_link->isOpen());
        QVERIFY(m_tester->startCommands().isEmpty());
        QCOMPARE(m_ui->runningShown, 0);
    }

    void portCannotBeOpened()
    {
        connectTo("/dev/nicht-vorhanden");
        QCOMPARE(run(), End::Rejected);
        QCOMPARE(m_ui->messages.value(0), "Schnittstelle kann nicht geöffnet werden!");
        QVERIFY(!m_ui->details.value(0).isEmpty());
        QCOMPARE(m_ui->messages.size(), 2); // and the rejection, the tester's version unknown
    }

    // An open port keeps the version of its first start; the tester is not asked again.
    void secondStartOnTheOpenPort()
    {
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        QCOMPARE(run(), End::Finished);
        QSignalSpy ended(m_test.get(), &RemoteTest::ended);
        m_test->start(device(1));
        QTRY_COMPARE(m_tester->startCommands().size(), 2);
        QCOMPARE(m_tester->identificationRequests(), 1);
        QCOMPARE(m_test->state(), RemoteTest::State::Running);
    }

    // The adapter is pulled during a test: the port is closed at once, the test ends with one
    // message naming the cause, the system's text under details.
    void portLostDuringTheTest()
    {
        m_tester->setScenario({{SimulatedTester::heartbeat()}, {{}, 50, true}});
        QCOMPARE(run(), End::PortLost);
        QCOMPARE(m_ui->messages.size(), 1);
        QVERIFY2(m_ui->messages.first().startsWith("Die Verbindung zum Tester ist abgerissen: der Tester oder die "
                                                   "Schnittstelle \""
                                                   + m_link->portSettings().portName
                                                   + "\" ist nicht mehr angeschlossen."),
                 qPrintable(m_ui->messages.first()));
        QVERIFY(!m_ui->details.first().isEmpty());
        QCOMPARE(m_ui->strips.last(), kDisconnected);
        QVERIFY(!m_link->isOpen());
        QTest::qWait(200);
        QCOMPARE(m_ui->messages.size(), 1);
    }

    // Pulled while no test runs: nothing pops up, the strip no longer shows a live tester. The
    // next start says the tester is gone, once; plugged in again, the next start works.
    void portLostWhileIdle()
    {
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()) << Step{{}, 100, true});
        QCOMPARE(run(), End::Finished);
        QTRY_VERIFY(!m_link->isOpen());
        QTest::qWait(100);
        QCOMPARE(m_ui->messages, QStringList{});
        QCOMPARE(m_ui->strips.last(), kDisconnected);

        QCOMPARE(run(), End::PortLost);
        QCOMPARE(m_ui->messages.size(), 1);
        QVERIFY2(m_ui->messages.first().startsWith("Der Tester ist nicht mehr angeschlossen: die Schnittstelle \""
                                                   + m_link->portSettings().portName + "\""),
                 qPrintable(m_ui->messages.first()));
        QVERIFY(!m_ui->details.first().isEmpty());
        QCOMPARE(m_ui->runningShown, 1);

        SimulatedTester replugged;
        replugged.setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        plugIn(replugged);
        m_ui->result.reset();
        QCOMPARE(run(), End::Finished);
        QVERIFY(m_ui->result);
        QCOMPARE(replugged.identificationRequests(), 1);
        QCOMPARE(m_ui->messages.size(), 1);
    }

    // An adapter pulled and plugged in again before the program heard of it leaves a port that
    // looks open; the start finds it dead, opens it again and asks the tester anew.
    void portLostUnnoticed()
    {
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()) << Step{{}, 50, true});
        QCOMPARE(run(), End::Finished);
        std::this_thread::sleep_for(std::chrono::milliseconds(400)); // no events: the hang-up goes unread
        SimulatedTester replugged;
        replugged.setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        plugIn(replugged);
        m_ui->result.reset();
        QCOMPARE(run(), End::Finished);
        QVERIFY(m_ui->result);
        QCOMPARE(replugged.identificationRequests(), 1);
        QCOMPARE(m_ui->messages, QStringList{});
    }

    // A port that vanished and was then chosen anew is a fresh start, not a loss to report.
    void anotherPortForgetsTheLoss()
    {
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()) << Step{{}, 50, true});
        QCOMPARE(run(), End::Finished);
        QTRY_VERIFY(!m_link->isOpen());
        connectTo("/dev/nicht-vorhanden");
        // The version of the last start stands, so the start ends when the command finds no port.
        QCOMPARE(run(), End::NotStarted);
        QCOMPARE(m_ui->messages, QStringList{"Schnittstelle kann nicht geöffnet werden!"});
    }
};

QX_TEST_MAIN(TestRemoteTest)
#include "tst_remotetest.moc"
