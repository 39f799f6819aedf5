// qxtool remote as a user runs it, against a simulated tester on a pseudo-terminal: the lines it
// prints, storing and writing the record, and its exit codes.
#include "support/DeviceRows.h"
#include "support/QxTool.h"
#include "support/SampleRecords.h"
#include "support/SimulatedTester.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using Step = SimulatedTester::Step;
// Registering QList<Step> with the meta-type system lets it serve as a QTest data column.
Q_DECLARE_METATYPE(QList<SimulatedTester::Step>)

class TestQxRemote : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Each test function gets a fresh simulated tester, whose pseudo-terminal path stands in for
    // the serial port.
    std::unique_ptr<SimulatedTester> m_tester;

    // Runs "qxtool remote" against this tester for device 1, with any further options appended.
    QxToolRun remote(const QStringList& more)
    {
        return QxToolRun::run(
            QStringList{"remote", "--db", m_db->path(), "--port", m_tester->portPath(), "--device", "1"} + more);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_db->exec(deviceRows());
        m_tester = std::make_unique<SimulatedTester>();
    }
    void cleanup()
    {
        // The tester is dropped before the database, the reverse of the order in which init
        // creates them.
        m_tester.reset();
        m_db.reset();
    }

    void finishedStoredAndExported()
    {
        QTemporaryDir out;
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        // The inspector is given in lower case. The record written below carries "JM", so the
        // abbreviation is upper-cased.
        const QxToolRun run = remote({"--inspector", "jm", "--store", "--export", out.path()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // The 13 protocol lines are followed by the "stored" line and the path of the exported
        // file.
        QCOMPARE(lines.size(), 13 + 2);
        QVERIFY(lines.first().startsWith("Sichtkontrolle\t"));
        // Device 1 already holds three tests, so the new one becomes test 4.
        QCOMPARE(lines.value(13), "Gespeichert als Prüfung 4");
        QCOMPARE(lines.value(14), out.filePath("123456.DAT"));
        // The stored test names inspector 1, the one the abbreviation "JM" resolves to.
        QCOMPARE(m_db->column("SELECT ID_PRUEFER FROM T_PDATEN WHERE ID_PID = 1 AND ID_PIDIND = 4"), QStringList{"1"});
        QFile file(out.filePath("123456.DAT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        TesterRecord expected = sampleFinishedRecord();
        expected.set_tester("JM");
        // The exported file holds exactly one record, equal to the tester's record with the
        // inspector set to "JM".
        QCOMPARE(file.readAll(), expected.toBytes());
        // The first start command the tester received must be exactly these bytes.
        QCOMPARE(m_tester->startCommands().value(0), QByteArray("\x01,0,0,815,Bohrmaschine,\x04"));
    }

    // Every ending but a finished test is an error: its message goes to the error output, the
    // standard output stays empty.
    void endings_data()
    {
        QTest::addColumn<QList<Step>>("scenario");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // This reply is the one the rows treat as accepted; the "rejected" row uses a different
        // value.
        const QByteArray accepted = SimulatedTester::identificationReply(0x07000001);
        const QByteArray frame = SimulatedTester::dataFrame(sampleFinishedRecord());
        const QByteArray heartbeat = SimulatedTester::heartbeat();
        // After one heartbeat the tester sends status '5'. That ending is exit code 4.
        QTest::newRow("aborted") << QList<Step>{{heartbeat}, {SimulatedTester::status('5')}} << accepted << 4
                                 << "Prüfung wurde durch Nutzer abgebrochen!\n";
        QTest::newRow("store failed") << QList<Step>{{SimulatedTester::status('2')}} << accepted << 4
                                      << "Fehler beim Speichern der Daten auf dem Tester!\n";
        // Status '0' is reported, and then the tester's silence is reported too, so both sentences
        // appear and the exit code is 5.
        QTest::newRow("not ready, then silent")
            << QList<Step>{{SimulatedTester::status('0')}} << accepted << 5
            << "Der Tester steht nicht in eine der möglichen Startinstellungen für eine Fernbedienung!\n"
               "Der Tester meldet sich nicht mehr: während der Prüfung kam über mehrere Sekunden kein "
               "Lebenszeichen. Die Prüfung wurde beendet. Bitte den Tester und seine Verbindung prüfen.\n";
        // A rejected identification ends the run before any scenario step, with exit code 3.
        QTest::newRow("rejected") << QList<Step>{} << SimulatedTester::identificationReply(0x07000000) << 3
                                  << "Der Tester kann nicht für die Fernbedienung mit diesem Programm verwendet "
                                     "werden!\n";
        // The first frame is cut after its first 102 bytes and closed with '\x03'. A whole frame
        // follows later, but the run has already failed.
        QTest::newRow("cut-off frame, then a whole one")
            << QList<Step>{{frame.left(2 + 100) + '\x03'},
                           {SimulatedTester::status('1')},
                           {heartbeat},
                           {heartbeat},
                           {frame},
                           {SimulatedTester::status('1')}}
            << accepted
            << 4
            // Cut by its length, or, on a machine slow enough to pause a second between the
            // tester's sends, by the pause: either way incomplete.
            << "Die Prüfung ist unvollständig: der Datensatz des Testers ";
        // Here status '1' follows directly on the cut frame, and the sentence is checked to its
        // end.
        QTest::newRow("cut-off frame, then status 1")
            << QList<Step>{{frame.left(2 + 100) + '\x03'}, {SimulatedTester::status('1')}} << accepted << 4
            << "Die Prüfung ist unvollständig: der Datensatz des Testers blieb mitten in der Übertragung stehen. Es "
               "gibt nichts anzuzeigen oder zu speichern.\n";
    }
    void endings()
    {
        QFETCH(QList<Step>, scenario);
        QFETCH(QByteArray, reply);
        m_tester->setScenario(scenario);
        m_tester->setIdentificationReply(reply);
        const QxToolRun run = remote({"--inspector", "jm", "--store"});
        // QTEST compares the value with the row's "exitCode" column.
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, err);
        // Only the start of the error output is compared.
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err)); // a sanitizer's summary may follow
        QCOMPARE(run.out, QString());
        // Device 1 still holds only its three tests, so no failed ending stores anything despite
        // --store.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PDATEN WHERE ID_PID = 1"), QStringList{"3"});
    }

    // The adapter pulled during the test: a German sentence naming the cause, the system's text
    // on the line below it.
    void lostPortSaysSo()
    {
        m_tester->setScenario({{SimulatedTester::heartbeat()}, {{}, 50, true}});
        const QxToolRun run = remote({});
        // A lost port ends the run with exit code 5, the same code as a silent tester.
        QCOMPARE(run.exitCode, 5);
        const QStringList lines = run.err.split(u'\n');
        QCOMPARE(lines.value(0),
                 "Die Verbindung zum Tester ist abgerissen: der Tester oder die Schnittstelle \"" + m_tester->portPath()
                     + "\" ist nicht mehr angeschlossen. Die Prüfung wurde beendet.");
        // The second line must be indented by two blanks and must carry some text after them.
        QVERIFY2(lines.value(1).startsWith("  ") && lines.value(1).size() > 2, qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    // A second export of the same instrument goes into the same data file, after the first.
    void exportAppends()
    {
        QTemporaryDir out;
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        // The second run uses a new tester on its own port but the same export folder.
        QCOMPARE(remote({"--export", out.path()}).exitCode, 0);
        SimulatedTester again;
        again.setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        const QxToolRun run = QxToolRun::run(
            {"remote", "--db", m_db->path(), "--port", again.portPath(), "--device", "1", "--export", out.path()});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(13), out.filePath("123456.DAT"));
        QCOMPARE(lines.value(14),
                 "An die vorhandene Datei " + out.filePath("123456.DAT") + " angehängt (jetzt 2 Datensätze).");
        // Two whole records lie back to back in the file.
        QCOMPARE(QFileInfo(out.filePath("123456.DAT")).size(), 2 * TesterRecord::Size);
    }

    void unknownInspectorSendsNothing()
    {
        // The inspector "xy" is unknown. The message names it upper-cased, and the exit code is 2.
        const QxToolRun run = remote({"--inspector", "xy", "--store"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("\"XY\""), qPrintable(run.err));
        // The inspector is rejected before the tester is contacted at all: no identification
        // request, no start command.
        QCOMPARE(m_tester->identificationRequests(), 0);
        QVERIFY(m_tester->startCommands().isEmpty());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        // --store needs --inspector; without it the call is refused with the usage text.
        QTest::newRow("store without inspector") << QStringList{"--store"} << "Aufruf: qxtool remote";
        // "--export" as the last argument has no value.
        QTest::newRow("export without folder")
            << QStringList{"--export"} << "Der Option \"--export\" fehlt ihr Wert.\nAufruf: qxtool ";
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const QxToolRun run = remote(args);
        // For remote, wrong calls end with exit code 2.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(start), qPrintable(run.err));
    }

    void portNotOpened()
    {
        // This port path does not exist, so opening it fails with exit code 3 before anything is
        // printed.
        const QxToolRun run
            = QxToolRun::run({"remote", "--db", m_db->path(), "--port", "/dev/keine-schnittstelle", "--device", "1"});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.startsWith("Schnittstelle kann nicht geöffnet werden!\n"), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
};

QX_TEST_MAIN(TestQxRemote)
#include "tst_qxremote.moc"
