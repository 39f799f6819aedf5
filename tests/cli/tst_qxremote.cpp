// qxtool remote as a user runs it, against a simulated tester on a pseudo-terminal: the lines it
// prints, storing and writing the record, and its exit codes.
#include "support/DeviceRows.h"
#include "support/QxTool.h"
#include "support/SampleRecords.h"
#include "support/SimulatedTester.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using Step = SimulatedTester::Step;
Q_DECLARE_METATYPE(QList<SimulatedTester::Step>)

class TestQxRemote : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<SimulatedTester> m_tester;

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
        m_tester.reset();
        m_db.reset();
    }

    void finishedStoredAndExported()
    {
        QTemporaryDir out;
        m_tester->setScenario(SimulatedTester::finishedWith(sampleFinishedRecord()));
        const QxToolRun run = remote({"--inspector", "jm", "--store", "--export", out.path()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 13 + 2);
        QVERIFY(lines.first().startsWith("Sichtkontrolle\t"));
        QCOMPARE(lines.value(13), "Gespeichert als Prüfung 4");
        QCOMPARE(lines.value(14), out.filePath("123456.DAT"));
        QCOMPARE(m_db->column("SELECT ID_PRUEFER FROM T_PDATEN WHERE ID_PID = 1 AND ID_PIDIND = 4"), QStringList{"1"});
        QFile file(out.filePath("123456.DAT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        TesterRecord expected = sampleFinishedRecord();
        expected.set_tester("JM");
        QCOMPARE(file.readAll(), expected.toBytes());
        QCOMPARE(m_tester->startCommands().value(0), QByteArray("\x01,0,0,815,Bohrmaschine,\x04"));
    }

    void endings_data()
    {
        QTest::addColumn<QList<Step>>("scenario");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        const QByteArray accepted = SimulatedTester::identificationReply(0x07000001);
        QTest::newRow("aborted") << QList<Step>{{SimulatedTester::heartbeat()}, {SimulatedTester::status('5')}}
                                 << accepted << 4 << "Prüfung wurde durch Nutzer abgebrochen!\n";
        QTest::newRow("store failed") << QList<Step>{{SimulatedTester::status('2')}} << accepted << 4
                                      << "Fehler beim Speichern der Daten auf dem Tester!\n";
        QTest::newRow("not ready, then silent")
            << QList<Step>{{SimulatedTester::status('0')}} << accepted << 5
            << "Der Tester steht nicht in eine der möglichen Startinstellungen für eine Fernbedienung!\n";
        QTest::newRow("rejected") << QList<Step>{} << SimulatedTester::identificationReply(0x07000000) << 3
                                  << "Der Tester kann nicht für die Fernbedienung mit diesem Programm verwendet "
                                     "werden!\n";
    }
    void endings()
    {
        QFETCH(QList<Step>, scenario);
        QFETCH(QByteArray, reply);
        m_tester->setScenario(scenario);
        m_tester->setIdentificationReply(reply);
        const QxToolRun run = remote({});
        QTEST(run.exitCode, "exitCode");
        QTEST(run.out, "out");
    }

    void unknownInspectorSendsNothing()
    {
        const QxToolRun run = remote({"--inspector", "xy", "--store"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("\"XY\""), qPrintable(run.err));
        QCOMPARE(m_tester->identificationRequests(), 0);
        QVERIFY(m_tester->startCommands().isEmpty());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        QTest::newRow("store without inspector") << QStringList{"--store"} << "Aufruf: qxtool remote";
        QTest::newRow("export without folder")
            << QStringList{"--export"} << "Der Option \"--export\" fehlt ihr Wert.\nAufruf: qxtool ";
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const QxToolRun run = remote(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(start), qPrintable(run.err));
    }

    void portNotOpened()
    {
        const QxToolRun run
            = QxToolRun::run({"remote", "--db", m_db->path(), "--port", "/dev/keine-schnittstelle", "--device", "1"});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.out.startsWith("Schnittstelle kann nicht geöffnet werden!\n"), qPrintable(run.out));
    }
};

QX_TEST_MAIN(TestQxRemote)
#include "tst_qxremote.moc"
