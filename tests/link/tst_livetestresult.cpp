// What happens to a test received from the tester: stored under the signed-in inspector, or
// written to a file of one record.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/SealCheck.h"
#include "link/LiveTestStore.h"
#include "link/RecordExport.h"
#include "link/RemoteTestUi.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/SampleRecords.h"
#include "support/ScratchMount.h"
#include "support/StoredTests.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>

namespace {
quint32 packedDate(const QDate& date)
{
    return quint32(date.day()) << 16 | quint32(date.month()) << 21 | quint32(date.year() - 2014) << 25;
}

LiveTestResult liveResult()
{
    TesterRecord record = sampleStandardRecord();
    record.set_pid("815");
    record.set_tester("ABCDEFGHIJKLMNOPQRST"); // as the tester sent it, the whole field
    record.set_instrument_serial("123456");
    record.set_test_date(packedDate({2025, 6, 2}));
    record.set_options(record.options() | 1U << 31);
    return {record, {}, 1, 2};
}

// The columns a live test must leave as they are: every device's row but its current test, and
// every device type.
QStringList untouchedColumns(const TestDatabase& db)
{
    return db.column("SELECT ID || ' ' || COALESCE(ID_ORT, '-') || ' ' || COALESCE(USRNAME, '-') || ' '"
                     " || COALESCE(LOGINTIME, '-') || ' ' || COALESCE(ID_DEV, '-') FROM T_DATEN ORDER BY ID")
        + db.column("SELECT ID || ' ' || COALESCE(MESSUNGOPT, '-') || ' ' || COALESCE(MESSUNG, '-') || ' '"
                    " || COALESCE(USRNAME, '-') FROM T_DEVICE ORDER BY ID");
}
}

class TestLiveTestResult : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    void cleanup() { release(); }

    // The signed-in short name replaces the tester's in the stored record, the rest of the field
    // zero bytes; the test is the device's next and its newest.
    void storedUnderTheSignedInInspector()
    {
        createDatabase(deviceRows() << "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (2, 'MM', 'Maier')");
        activate();
        LiveTestResult result = liveResult();
        const int stored = storeLiveTest(*m_module, result, {2, "MM"});
        QCOMPARE(stored, 7);
        TesterRecord expected = liveResult().record;
        QByteArray bytes = expected.toBytes();
        const qsizetype field = bytes.indexOf("ABCDEFGHIJKLMNOPQRST");
        bytes.replace(field, 20, QByteArray("MM") + QByteArray(18, '\0'));
        QCOMPARE(result.record.toBytes(), bytes);

        QCOMPARE(committed("SELECT ID || ' ' || ID_PID || ' ' || ID_PIDIND || ' ' || ID_PRUEFER || ' ' || POK "
                           "|| ' ' || PSERNR FROM T_PDATEN WHERE ID = 7"),
                 QStringList{"7 1 4 2 1 123456"});
        QCOMPARE(committed("SELECT ID_DAT FROM T_DATEN WHERE ID_PID = 1"), QStringList{"7"});
        QCOMPARE(storedRecordBytes(m_module->database, 7), bytes);
    }

    // Storing writes the test and the device's pointer to its current test, nothing else: not the
    // device's location or audit columns, not its type's test configuration (a type without one
    // stays without). The pointer goes to the newest test by date, which a test dated before the
    // device's latest one is not.
    void storesOnlyTheTestAndItsPointer_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("current"); // the device's ID_DAT after storing
        QTest::newRow("newer than the device's tests") << 1 << QDate(2025, 6, 2) << "7";
        QTest::newRow("older than the device's latest test") << 1 << QDate(2023, 3, 1) << "3";
        QTest::newRow("on the day of its latest test") << 1 << QDate(2024, 1, 10) << "7";
        QTest::newRow("device at location 0, type 7 unconfigured") << 4 << QDate(2025, 6, 2) << "7";
    }
    void storesOnlyTheTestAndItsPointer()
    {
        QFETCH(int, device);
        QFETCH(QDate, date);
        createDatabase(
            deviceRows() << "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (2, 'MM', 'Maier')"
                         << "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV, MESSUNGOPT, MESSUNG)"
                            " VALUES (7, 'Leuchte', 0, 0, 2, 0, 0)"
                         << "UPDATE T_DATEN SET ID_DEV = 7, USRNAME = 'ANNA', LOGINTIME = '2024-02-01 10:00:00'"
                            " WHERE ID = 4");
        const QStringList before = untouchedColumns(*m_db);
        activate();
        LiveTestResult result = liveResult();
        result.record.set_test_date(packedDate(date));
        result.deviceKey = device;
        result.deviceTypeKey = device == 4 ? 7 : 2;
        QCOMPARE(storeLiveTest(*m_module, result, {2, "MM"}), 7);
        QTEST(committed("SELECT ID_DAT FROM T_DATEN WHERE ID = " + QString::number(device)).join(u' '), "current");
        QCOMPARE(untouchedColumns(*m_db), before);
        QCOMPARE(m_db->column("SELECT ID_PID || '.' || ID_PIDIND FROM T_PDATEN WHERE ID = 7"),
                 QStringList{QString("%1.%2").arg(device).arg(device == 1 ? 4 : 1)});
    }

    // The test is sealed with it and committed at once: the seal chain would otherwise stay locked
    // for every other workplace until this program commits for another reason.
    void sealedAndCommittedAtOnce()
    {
        createDatabase(deviceRows() << "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (2, 'MM', 'Maier')");
        activate();
        LiveTestResult result = liveResult();
        QCOMPARE(storeLiveTest(*m_module, result, {2, "MM"}), 7);
        const QStringList seal = m_db->column("SELECT SIEGEL FROM T_SIEGEL WHERE ID_PDATEN = 7");
        QCOMPARE(seal.size(), 1);
        QCOMPARE(testSeal(m_module->database, 1, 4), seal.front());
        QCOMPARE(m_db->column("SELECT NR || ' ' || SIEGEL FROM T_SIEGELKETTE"), QStringList{"1 " + seal.front()});
    }

    // Another program storing holds the chain until it commits: a live test waits for that, and
    // when the wait is too long stores nothing.
    void waitsForAnotherProgramsSeal_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("stored");
        QTest::newRow("released after a second") << 1000 << true;
        QTest::newRow("held too long") << 15000 << false;
    }
    void waitsForAnotherProgramsSeal()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, stored);
        createDatabase(deviceRows() << "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (2, 'MM', 'Maier')");
        activate();
        Database other;
        other.open(m_db->path());
        other.execute("UPDATE T_SIEGELKETTE SET NR = NR WHERE ID = 0");
        std::thread release([&other, heldMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
            other.close();
        });
        LiveTestResult result = liveResult();
        bool failed = false;
        try {
            storeLiveTest(*m_module, result, {2, "MM"});
        } catch (const DatabaseError&) {
            failed = true;
        }
        release.join();
        QCOMPARE(failed, !stored);
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PDATEN WHERE ID_PIDIND = 4"), QStringList{stored ? "1" : "0"});
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_SIEGEL"), QStringList{stored ? "1" : "0"});
    }

    void exportFile_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("serial number") << "123456"
                                       << "123456.DAT";
        QTest::newRow("no serial number") << ""
                                          << ".DAT";
        QTest::newRow("a way out of the folder") << "../../x/y"
                                                 << "______x_y.DAT";
    }
    void exportFile()
    {
        QFETCH(QString, serial);
        QTemporaryDir base;
        const QString folder = base.filePath("qxprotokoll/Daten"); // missing: created
        TesterRecord record = liveResult().record;
        record.set_instrument_serial(serial);
        const recordexport::Outcome outcome = recordexport::write(record, folder);
        QVERIFY2(outcome.written(), qPrintable(outcome.error));
        QTEST(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' '), "fileName");
        QCOMPARE(QFileInfo(outcome.path).absolutePath(), QDir(folder).absolutePath());
        QFile file(outcome.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), record.toBytes());
    }

    // An earlier export is never lost: a data file of the same format gets the record appended,
    // anything else under that name stays as it was and the record goes to a new name.
    void exportKeepsTheEarlierFile_data()
    {
        TesterRecord record = liveResult().record;
        record.set_version(0x07000001); // as testers that are operated remotely send it
        TesterRecord older = record;
        older.set_version(0x06000001);
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("description");
        QTest::newRow("data file") << record.toBytes() << "123456.DAT" << 2 << "An die vorhandene Datei";
        QTest::newRow("data file of three")
            << record.toBytes().repeated(3) << "123456.DAT" << 4 << "An die vorhandene Datei";
        QTest::newRow("another format") << older.toBytes() << "123456_2.DAT" << 1 << "Geschrieben:";
        QTest::newRow("cut record") << record.toBytes().left(200) << "123456_2.DAT" << 1 << "Geschrieben:";
        QTest::newRow("text") << QByteArray("Notizen\n") << "123456_2.DAT" << 1 << "Geschrieben:";
        QTest::newRow("empty") << QByteArray() << "123456_2.DAT" << 1 << "Geschrieben:";
    }
    void exportKeepsTheEarlierFile()
    {
        QFETCH(QByteArray, earlier);
        QFETCH(QString, written);
        QFETCH(QString, description);
        QTemporaryDir folder;
        QFile existing(folder.filePath("123456.DAT"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(earlier);
        existing.close();
        TesterRecord record = liveResult().record;
        record.set_version(0x07000001);

        const recordexport::Outcome outcome = recordexport::write(record, folder.path());
        QVERIFY2(outcome.written(), qPrintable(outcome.error));
        QCOMPARE(outcome.path, folder.filePath(written));
        QTEST(int(outcome.records), "records");
        QVERIFY2(outcome.description().startsWith(description), qPrintable(outcome.description()));
        QVERIFY2(outcome.description().contains(written), qPrintable(outcome.description()));
        QFile file(outcome.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        if (written == "123456.DAT") {
            QCOMPARE(content, earlier + record.toBytes());
        } else {
            QCOMPARE(content, record.toBytes());
            QVERIFY(outcome.description().contains("123456.DAT ist keine Prüfdatendatei"));
            QFile kept(existing.fileName());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), earlier);
        }
    }

    // The next free name: none of the taken ones is touched.
    void exportFindsAFreeName()
    {
        QTemporaryDir folder;
        for (const char* name : {"123456.DAT", "123456_2.DAT"}) {
            QFile taken(folder.filePath(name));
            QVERIFY(taken.open(QIODevice::WriteOnly));
            taken.write("x");
        }
        const recordexport::Outcome outcome = recordexport::write(liveResult().record, folder.path());
        QCOMPARE(outcome.path, folder.filePath("123456_3.DAT"));
        QCOMPARE(QFileInfo(folder.filePath("123456_2.DAT")).size(), 1);
    }

    void exportFailureSaysWhere()
    {
        QTemporaryDir base;
        QFile blocker(base.filePath("Daten"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        const recordexport::Outcome outcome = recordexport::write(liveResult().record, blocker.fileName());
        QVERIFY(!outcome.written());
        QVERIFY2(outcome.error.startsWith("Die Prüfdaten konnten nicht in die Datei \"" + blocker.fileName()
                                          + "/123456.DAT\" geschrieben werden"),
                 qPrintable(outcome.error));
    }

    // The 256 bytes stay in the file's buffer until the end; a full disk must still be noticed
    // there, not leave an empty file reported as written.
    void exportOnAFullDiskLeavesNoFile()
    {
        ScratchMount disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        QVERIFY(disk.fill());
        const recordexport::Outcome outcome = recordexport::write(liveResult().record, disk.filePath("Daten"));
        QVERIFY(!outcome.written());
        QVERIFY2(outcome.error.startsWith("Die Prüfdaten konnten nicht"), qPrintable(outcome.error));
        QCOMPARE(QDir(disk.filePath("Daten")).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QX_TEST_MAIN(TestLiveTestResult)
#include "tst_livetestresult.moc"
