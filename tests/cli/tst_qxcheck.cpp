// qxtool check and history on the demo database: exactly the findings planted in its values.
#include "shell/DemoDatabase.h"
#include "support/QxTool.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

// All slots share one demo database, created once in initTestCase.
class tst_QxCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_db;

private slots:
    void initTestCase()
    {
        // Without QXTOOL there is no qxtool to run, so the whole case is skipped.
        if (qEnvironmentVariable("QXTOOL").isEmpty())
            QSKIP("QXTOOL is set by ctest");
        // Numbers follow the locale: a German one writes a decimal comma.
        qputenv("LC_ALL", "de_DE.UTF-8");
        // LC_ALL is set before any run, so every qxtool child inherits the German number format.
        m_db = m_dir.filePath("demo.fdb");
        demodatabase::create(m_db);
    }

    void findsExactlyThePlantedFindings()
    {
        const QxToolRun run = QxToolRun::run({"check", "--db", m_db});
        // Exit code 7 stands for findings, here five lines, one per planted finding; device 3
        // shows up here as in the single-device row below.
        QCOMPARE(run.exitCode, 7);
        QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"Gerät E-0003 (ID_PID 3), Prüfung 3 vom 21.01.2021: Schutzleiterwiderstand: Messwert "
                              "verschlechtert sich (0,120 → 0,190 → 0,260 Ohm, Grenzwert 0,300 Ohm)",
                              "Gerät E-0007 (ID_PID 7), Prüfung 1 vom 19.07.2019: Schutzleiterwiderstand: Grenzwert "
                              "des Prüfgeräts weicher als die Norm (Grenzwert 0,500 Ohm, Norm 0,300 Ohm)",
                              "Gerät E-0009 (ID_PID 9), Prüfung 3 vom 12.07.2021: Isolationswiderstand: Messwert "
                              "verschlechtert sich (12,000 → 6,000 → 2,500 MOhm, Grenzwert 1,000 MOhm)",
                              "Gerät E-0010 (ID_PID 10), Prüfung 1 vom 01.10.2019: Schutzleiterstrom: über Grenzwert "
                              "(3,800 mA, Grenzwert 3,500 mA)",
                              "Gerät E-0015 (ID_PID 15), Prüfung 3 vom 03.01.2021: Schutzleiterwiderstand: nahe am "
                              "Grenzwert (0,280 Ohm, Grenzwert 0,300 Ohm)"}));
    }

    void oneDevice_data()
    {
        QTest::addColumn<QString>("pid");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("lines");
        // Device 3 has one finding, so 7 and one line. A failed test is not a finding, so device 2
        // gives 0 and no lines. An unknown device gives 2, and a non-number is a usage error with
        // 1.
        QTest::newRow("ageing") << "3" << 7 << 1;
        QTest::newRow("failed, nothing hidden") << "2" << 0 << 0;
        QTest::newRow("healthy") << "1" << 0 << 0;
        QTest::newRow("no such device") << "999" << 2 << 0;
        QTest::newRow("no number") << "x" << 1 << 0;
    }
    void oneDevice()
    {
        QFETCH(QString, pid);
        const QxToolRun run = QxToolRun::run({"check", "--db", m_db, "--pid", pid});
        QTEST(run.exitCode, "exitCode");
        QTEST(int(run.out.split(u'\n', Qt::SkipEmptyParts).size()), "lines");
    }

    void historyIsASpreadsheetTable()
    {
        const QxToolRun run = QxToolRun::run({"history", "--db", m_db, "--pid", "3"});
        QCOMPARE(run.exitCode, 0);
        // The check is on the raw bytes because the decoded output drops the mark.
        QVERIFY(run.outBytes.startsWith("\xEF\xBB\xBF")); // the decoded text leaves it out
        // Rows are split at CRLF and fields at semicolons, with decimal commas. A header is
        // followed by one row per test of device 3, whose 0,120, 0,190 and 0,260 Ohm are the trend
        // that check reports.
        QCOMPARE(run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 (QStringList{"Prüfdatum;Prüfung;Ergebnis;Schutzleiterwiderstand [Ohm];Grenzwert [Ohm];"
                              "Isolationswiderstand [MOhm];Grenzwert [MOhm];Schutzleiterstrom [mA];Grenzwert [mA]",
                              "07.03.2019;1;bestanden;0,120;0,300;16,500;1,000;0,330;3,500",
                              "14.08.2020;2;bestanden;0,190;0,300;18,975;1,000;0,380;3,500",
                              "21.01.2021;3;bestanden;0,260;0,300;17,325;1,000;0,347;3,500"}));
    }
};

QX_TEST_MAIN(tst_QxCheck)
#include "tst_qxcheck.moc"
