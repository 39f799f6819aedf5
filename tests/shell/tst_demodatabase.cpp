// The demo database that ./run proposes on the first start.
#include "data/DataModule.h"
#include "shell/DemoDatabase.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

class TestDemoDatabase : public QObject
{
    Q_OBJECT
private slots:
    // The sample must contain both record layouts: isPrcdLayout() splits the records into two
    // groups, and each group must be non-empty, so a count of 0 or of records.size() fails.
    void sampleHasBothLayoutsAndDozensOfTests()
    {
        const QList<TesterRecord> records = demodatabase::sampleRecords();
        QVERIFY(records.size() >= 24);
        const auto prcd
            = std::count_if(records.begin(), records.end(), [](const TesterRecord& r) { return r.isPrcdLayout(); });
        QVERIFY(prcd > 0);
        QVERIFY(prcd < records.size());
        for (const TesterRecord& r : records)
            QVERIFY2(testDateOf(r.test_date()).isValid(), qPrintable(formatTestDate(r.test_date())));
    }

    void sampleValuesArePlausible()
    {
        QSet<QString> failedDevices;
        for (const TesterRecord& r : demodatabase::sampleRecords()) {
            // Only records with a function test carry auxiliary measurements, so records without
            // one are not range-checked.
            if (r.hasFunctionTest()) {
                QVERIFY2(r.aux_value(0) > 207 && r.aux_value(0) < 253, qPrintable(r.pid())); // mains voltage
                QVERIFY2(r.aux_value(6) > 49 && r.aux_value(6) < 51, qPrintable(r.pid()));   // frequency
            }
            if (!r.passed())
                failedDevices.insert(r.pid());
        }
        // Failures are collected by pid, so several failed tests of one device count once; exactly
        // one device may have failed.
        QCOMPARE(failedDevices.size(), 1);
    }

    void importedThroughTheOrdinaryImport()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("demo.fdb");
        // create() returns the number of records it imported, and that number must match the whole
        // sample.
        const qint64 imported = demodatabase::create(path);
        QCOMPARE(imported, qint64(demodatabase::sampleRecords().size()));

        DataModule dm;
        dm.activate(path);
        QCOMPARE(dm.deviceTests.recordCount(), int(imported));
        QCOMPARE(dm.customers.recordCount(), 3);                // the import found every customer
        QCOMPARE(dm.inspectors.recordCount(), 2);               // and every tester
        QCOMPARE(dm.deviceTypes.recordCount(), 7);              // and every device type (1 is the fallback)
        QVERIFY(dm.deviceList.recordCount() > 10);              // devices with their customers
        QCOMPARE(dm.importFolder.field("ORDNER").asText(), ""); // no temporary folder remembered
        bool prcdStored = false;
        // Each stored DATEN blob is decoded again, so at least one PRCD record must come back out
        // of the database in its own layout.
        for (dm.deviceTests.first(); !dm.deviceTests.eof(); dm.deviceTests.next())
            prcdStored |= TesterRecord::fromBytes(dm.deviceTests.field("DATEN").asBytes()).isPrcdLayout();
        QVERIFY(prcdStored);
    }

    void qxtoolCommandRefusesAnExistingFile()
    {
        const QString qxtool = qEnvironmentVariable("QXTOOL");
        // The test is skipped rather than failed when run outside the ctest environment that
        // provides the tool path.
        if (qxtool.isEmpty())
            QSKIP("QXTOOL is set by ctest");
        QTemporaryDir dir;
        const QString path = dir.filePath("demo.fdb");
        QCOMPARE(QProcess::execute(qxtool, {"demo", path}), 0);
        // The second call targets the file the first call made and must end with exit code 2
        // instead of overwriting it.
        QCOMPARE(QProcess::execute(qxtool, {"demo", path}), 2);
    }
};

QX_TEST_MAIN(TestDemoDatabase)
#include "tst_demodatabase.moc"
