// The data module over a real database file: every data set's statements, the handlers, the
// derived columns, key rules and the commit at activation.
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/KeyRules.h"
#include "data/KeySequence.h"
#include "support/ModuleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <latch>
#include <memory>
#include <thread>

class TestDataModule : public QObject, private ModuleFixture
{
    Q_OBJECT

    // Customer 10001 "Kunde", type 2 with a 12-month interval, tester 1, devices A17 (tests 1-3,
    // latest 3 on 31.01.2016), B2 (no test), C3 (type 3 whose interval row is missing).
    void seedDevices()
    {
        m_db->exec({
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME, PLZ, ORT, STRASSE)"
            " VALUES (10001, 10001, '10001', 'Kunde', '12345', 'Halle', 'Weg 1')",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (2, 'BOHRER', 0, 0, 2)",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (3, 'SÄGE', 1, 1, 9)",
            "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'MM', 'Mustermann')",
            "INSERT INTO T_ORT (ID, ORT) VALUES (2, 'Werkstatt')",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (1, 'A17', 1, 10001, 3, 2, "
            "1)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (2, 'B2', 2, 10001, 2, 2)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV) VALUES (3, 'C3', 3, 10001, 4, 3)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (4, 'ohne Kunde', 4, 999)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (1, 1, 1, '2015-01-10', '1', "
            "1)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (2, 1, 2, '2015-06-10', '1', "
            "1)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (3, 1, 3, '2016-01-31', '1', "
            "1)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (4, 3, 1, '2016-02-01', '0', "
            "1)",
        });
    }

private slots:
    void init()
    {
        createDatabase();
        // One module per test function: data sets keep their identity across activations.
        m_module = std::make_unique<DataModule>();
    }
    void cleanup() { release(); }

    void everyDataSetOpensOnAFreshDatabase()
    {
        reactivate();
        for (DataSet* ds : m_module->activatedDataSets())
            QVERIFY2(ds->isOpen(), qPrintable(ds->name()));
        QVERIFY(!m_module->summaryReport.isOpen());
        m_module->summaryReport.open();
        QVERIFY(m_module->summaryReport.isEmpty());
        QCOMPARE(m_module->dataSet("deviceList"), &m_module->deviceList);
        QCOMPARE(m_module->dataSet("summaryReport"), &m_module->summaryReport);
        QCOMPARE(m_module->resultTexts.recordCount(), 3);
        QCOMPARE(m_module->deviceTypes.recordCount(), 1); // the fallback type joins its lookups
    }

    void writeStatements_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("required");
        QTest::addColumn<QString>("textField");
        const auto row = [](const char* ds, const char* table, const char* key, QVariantMap required,
                            const char* text) { QTest::newRow(ds) << ds << table << key << required << text; };
        row("customers", "T_ADRESSEN", "ID", {{"ID", 50}, {"ID_KUNDE", 50}}, "NACHNAME");
        row("deviceTypes", "T_DEVICE", "ID", {{"ID", 50}, {"ID_SK", 0}, {"ID_NORM", 0}, {"ID_INTERV", 0}},
            "GERAETEBEZ");
        row("importFolder", "T_ORDNER", "ID", {{"ID", 50}}, "ORDNER");
        row("inspectors", "T_PRUEFER", "ID", {{"ID", 50}, {"PRNAMEKURZ", "X"}, {"NACHNAME", "Y"}}, "VORNAME");
        row("contractor", "T_NEHMER", "ID_NEHMER", {{"ID_NEHMER", 50}}, "N_NAME");
        row("resultTexts", "T_PRERG", "IDPRERG", {{"IDPRERG", 50}, {"ERGWERT", "9"}}, "ERGTXT");
        row("locations", "T_ORT", "ID", {{"ID", 50}}, "ORT");
        row("summaryRows", "T_SPROTO", "ID_SPROT", {{"ID_SPROT", 50}}, "KUNDE");
    }
    // Insert, modify and delete reach the table; what another connection sees after the commit
    // of the next activation is what was posted. The summary's rows are the connection's own:
    // they are committed and read where they were written.
    void writeStatements()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QVariantMap, required);
        QFETCH(QString, textField);
        reactivate();
        const bool ownRows = table == "T_SPROTO";
        const QString select = QString("SELECT TRIM(%1) FROM %2 WHERE %3 = 50").arg(textField, table, key);
        const auto stored = [&] { return ownRows ? ownColumn(select) : m_db->column(select); };
        const auto commit = [&] { ownRows ? m_module->database.commitRetaining() : reactivate(); };
        DataSet* ds = nullptr;
        for (DataSet* candidate : m_module->activatedDataSets())
            if (candidate->name() == dataSet)
                ds = candidate;
        QVERIFY(ds);
        ds->append();
        for (auto it = required.begin(); it != required.end(); ++it)
            ds->field(it.key()).setValue(it.value());
        const int width = ds->field(textField).width();
        ds->field(textField).setText("neu");
        ds->post();
        commit();
        QCOMPARE(stored(), QStringList{QString("neu").left(width)});

        QVERIFY(ds->locate(key, 50));
        ds->edit();
        ds->field(textField).setText("geändert");
        ds->post();
        commit();
        QCOMPARE(stored(), QStringList{QString("geändert").left(width)});

        QVERIFY(ds->locate(key, 50));
        ds->remove();
        commit();
        QCOMPARE(stored(), QStringList{});
    }

    void derivedColumns()
    {
        seedDevices();
        reactivate();
        DataSet& devices = m_module->deviceList;
        QCOMPARE(devices.recordCount(), 3); // the device without a known customer is not listed
        QVERIFY(devices.locate("PID", "A17"));
        QCOMPARE(devices.field("PROT").asText(), "A17.3");
        QCOMPARE(devices.field("PDATUM").asDate(), QDate(2016, 1, 31));
        QCOMPARE(devices.field("NEXT").asDate(), QDate(2017, 1, 30));
        QCOMPARE(devices.field("PRNAMEKURZ").asText(), "MM");
        QCOMPARE(devices.field("ERGTXT").asText(), "bestanden");
        QCOMPARE(devices.field("KLASSE").asText(), "SK I");

        QVERIFY(devices.locate("PID", "B2"));
        QVERIFY(devices.field("PDATUM").isNull());
        QCOMPARE(devices.field("NEXT").asText(), QString());
        QCOMPARE(devices.field("ORT").asText(), "Werkstatt");

        QVERIFY(devices.locate("PID", "C3")); // its type has no interval row
        QCOMPARE(devices.field("INTVTXT").asText(), QString());
        QVERIFY(devices.field("NEXT").isNull());
        QVERIFY(!m_module->deviceTypes.locate("ID", 3));
        QVERIFY(m_module->deviceTypes.locate("ID", 2));
        QCOMPARE(m_module->deviceTypes.field("INTVTXT").asText(), "12 -   Monate");

        DataSet& tests = m_module->deviceTests; // the type without interval drops its tests
        QCOMPARE(tests.recordCount(), 3);
        QVERIFY(tests.locate("ID", 3));
        QCOMPARE(tests.field("PROT").asText(), "A17.3");
        QCOMPARE(tests.field("PNEXT").asDate(), QDate(2017, 1, 30));
        QCOMPARE(tests.field("NACHNAME").asText(), "Mustermann");
    }

    void deviceViewTestsByPid_data()
    {
        QTest::addColumn<QString>("viewedPid");
        QTest::addColumn<int>("tests");
        QTest::newRow("as stored") << "A17" << 3;
        QTest::newRow("trailing blanks") << "A17  " << 3;
        QTest::newRow("leading blank") << " A17" << 0;
        QTest::newRow("other case") << "a17" << 0;
    }
    void deviceViewTestsByPid()
    {
        QFETCH(QString, viewedPid);
        seedDevices();
        reactivate();
        const int allTests = m_module->deviceTests.recordCount();
        m_module->setViewedDevice(1, viewedPid);
        m_module->showViewedDeviceTests(true);
        QVERIFY(m_module->showsViewedDeviceTests());
        QTEST(m_module->deviceTests.recordCount(), "tests");
        m_module->showViewedDeviceTests(false);
        QVERIFY(!m_module->showsViewedDeviceTests());
        QCOMPARE(m_module->deviceTests.recordCount(), allTests);
    }

    // Narrowed and widened again while the tests are still being read from the engine.
    void deviceViewTestsWhileStillBeingRead()
    {
        seedDevices();
        m_db->exec({"EXECUTE BLOCK AS DECLARE i INTEGER = 100; BEGIN WHILE (i < 2600) DO BEGIN"
                    " INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (:i, 1, :i,"
                    " '2016-01-01', '1', 1); i = i + 1; END END"});
        reactivate();
        QVERIFY(m_module->deviceTests.canFetchMore());
        m_module->setViewedDevice(2, "B2");
        m_module->showViewedDeviceTests(true);
        QCOMPARE(m_module->deviceTests.recordCount(), 0);
        m_module->showViewedDeviceTests(false);
        QCOMPARE(m_module->deviceTests.recordCount(), 2503);
    }

    // After a changed location is posted, the device list shows the joined columns anew and
    // stays on the device looked at.
    void devicePostReturnsToSelectedDevice()
    {
        seedDevices();
        reactivate();
        DataSet& devices = m_module->deviceList;
        QVERIFY(devices.locate("PID", "B2"));
        m_module->setViewedDevice(devices.field("ID").asInteger(), "B2");
        devices.edit();
        devices.field("ID_ORT").setInteger(1);
        devices.post();
        QCOMPARE(devices.field("PID").asText(), "B2");
        QCOMPARE(devices.field("ORT").asText(), QString());
        QCOMPARE(devices.field("ID_ORT").asInteger(), 1);

        m_module->setViewedDevice(999, "B2"); // not found: the list stays on its first row
        devices.edit();
        devices.field("ID_ORT").setInteger(2);
        devices.post();
        QCOMPARE(devices.recNo(), 0);
    }

    void summaryPostReturnsToFirstRow()
    {
        reactivate();
        execOwn({"INSERT INTO T_SPROTO (ID_SPROT, KUNDE) VALUES (1, 'a')",
                 "INSERT INTO T_SPROTO (ID_SPROT, KUNDE) VALUES (2, 'b')",
                 "INSERT INTO T_SPROTO (ID_SPROT, KUNDE) VALUES (3, 'c')"});
        DataSet& summary = m_module->summaryRows;
        summary.close();
        summary.open();
        summary.last();
        summary.edit();
        summary.field("KUNDE").setText("z");
        summary.post();
        QCOMPARE(summary.recNo(), 0);
        QCOMPARE(summary.recordCount(), 3);

        // Three contractor rows still give each summary row once.
        m_module->contractor.append();
        m_module->contractor.field("ID_NEHMER").setInteger(1);
        m_module->contractor.post();
        for (int id : {2, 3}) {
            m_module->contractor.append();
            m_module->contractor.field("ID_NEHMER").setInteger(id);
            m_module->contractor.post();
        }
        m_module->summaryReport.open();
        QCOMPARE(m_module->summaryReport.recordCount(), 3);
    }

    // New keys are the highest key + 1 whatever order the rows come in and whichever rows a data
    // set shows (a device type hidden by the join); within a connection they keep rising even
    // after their rows were deleted.
    void keyRules()
    {
        reactivate();
        QCOMPARE(keyrules::nextCustomerId(m_module->customers), 10001);
        QCOMPARE(keyrules::highestPlusOne(m_module->locations, "ID"), 2);
        QCOMPARE(m_module->database.keys().next("T_PROTOKOLL", "IDPROT"), 1);
        m_db->exec({"INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR) VALUES (9999, 9999, '9999')",
                    "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR) VALUES (10001, 10004, '10001')",
                    "INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS) VALUES (7, 1, 1, 1)",
                    "INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS) VALUES (4, 1, 1, 2)",
                    "INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV) VALUES (9, 99, 0, 0)",
                    "INSERT INTO T_DATEN (ID, ID_PID, ID_KUNDE) VALUES (5, 5, 9999)",
                    "INSERT INTO T_DATEN (ID, ID_PID, ID_KUNDE) VALUES (3, 3, 9999)"});
        reactivate();
        // The last customer by number as text is '9999'; its successor is free.
        QCOMPARE(keyrules::nextCustomerId(m_module->customers), 10000);
        m_module->database.execute("INSERT INTO T_ADRESSEN (ID, ID_KUNDE) VALUES (3, 10000)");
        QCOMPARE(keyrules::nextCustomerId(m_module->customers), 10005);
        // Both rules in turn within one connection still give free keys.
        m_module->database.execute("INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR) VALUES (10005, 10005, 'A')");
        QCOMPARE(keyrules::nextCustomerId(m_module->customers), 10006);
        m_module->database.execute("INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR) VALUES (10006, 10006, 'B')");
        m_module->database.execute("INSERT INTO T_ADRESSEN (ID, ID_KUNDE) VALUES (5, 10007)");
        QCOMPARE(keyrules::nextCustomerId(m_module->customers), 10008);
        QCOMPARE(m_module->database.keys().next("T_PROTOKOLL", "IDPROT"), 8);
        QCOMPARE(keyrules::highestPlusOne(m_module->deviceTypes, "ID"), 10);
        QCOMPARE(keyrules::highestPlusOne(m_module->deviceList, "ID"), 6);
        QCOMPARE(keyrules::highestPlusOne(m_module->deviceList, "ID"), 7);

        m_module->database.execute("DELETE FROM T_PROTOKOLL");
        QCOMPARE(m_module->database.keys().next("T_PROTOKOLL", "IDPROT"), 9);
        reactivate();
        QCOMPARE(m_module->database.keys().next("T_PROTOKOLL", "IDPROT"), 1);
    }

    // A database of an older version has no key sequences: a reading connection leaves it so, a
    // writing one gets them, past the rows the tables hold (a device's ID_PID included, which
    // rows of other programs may have apart from its ID).
    void keySequencesOfAnOlderDatabase()
    {
        const QString sequences = "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN"
                                  " ('T_DATEN_SEQ', 'T_PDATEN_SEQ', 'T_PRUEFER_SEQ', 'T_DEVICE_SEQ', 'T_ORT_SEQ')";
        QCOMPARE(m_db->column(sequences), QStringList{"5"});
        m_module.reset();
        m_db->exec({"DROP SEQUENCE T_DATEN_SEQ", "DROP SEQUENCE T_PDATEN_SEQ", "DROP SEQUENCE T_PRUEFER_SEQ",
                    "DROP SEQUENCE T_DEVICE_SEQ", "DROP SEQUENCE T_ORT_SEQ"});
        m_db->exec({"INSERT INTO T_DATEN (ID, ID_PID, ID_KUNDE) VALUES (40, 40, 10001)",
                    "INSERT INTO T_DATEN (ID, ID_PID, ID_KUNDE) VALUES (41, 60, 10001)",
                    "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (90, 40, 1)",
                    "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (12, 'X', 'X')",
                    "INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV) VALUES (9, 0, 0, 2)",
                    "INSERT INTO T_ORT (ID) VALUES (6)"});
        activate();
        QCOMPARE(m_db->column(sequences), QStringList{"0"});

        m_module->database.keys().ensureSequences();
        QCOMPARE(m_db->column(sequences), QStringList{"5"});
        KeySequence& keys = m_module->database.keys();
        QVERIFY(keys.next("T_DATEN", "ID") > 41);
        QVERIFY(keys.next("T_PDATEN", "ID") > 90);
        QVERIFY(keys.next("T_PRUEFER", "ID") > 12);
        QVERIFY(keys.next("T_DEVICE", "ID") > 9);
        QVERIFY(keys.next("T_ORT", "ID") > 6);
    }

    // Two programs open an older database for writing at the same moment: both create the
    // sequences, one of them first; neither fails, and their keys differ.
    void twoProgramsCreateTheSequencesAtOnce()
    {
        m_module.reset();
        m_db->exec({"DROP SEQUENCE T_DATEN_SEQ", "DROP SEQUENCE T_PDATEN_SEQ", "DROP SEQUENCE T_PRUEFER_SEQ",
                    "DROP SEQUENCE T_DEVICE_SEQ", "DROP SEQUENCE T_ORT_SEQ"});
        const int highest = m_db->column("SELECT MAX(ID) FROM T_DATEN").value(0).toInt();
        std::latch opened(2);
        const auto program = [&](int& key, QString& failure) {
            try {
                Database db;
                db.open(m_db->path());
                opened.arrive_and_wait();
                key = db.keys().next("T_DATEN", "ID");
                db.close();
            } catch (const DatabaseError& e) {
                failure = e.message();
            }
        };
        int firstKey = 0, secondKey = 0;
        QString firstFailure, secondFailure;
        std::thread first(program, std::ref(firstKey), std::ref(firstFailure));
        std::thread second(program, std::ref(secondKey), std::ref(secondFailure));
        first.join();
        second.join();
        QCOMPARE(firstFailure, QString());
        QCOMPARE(secondFailure, QString());
        QVERIFY(firstKey > highest && secondKey > highest);
        QVERIFY(firstKey != secondKey);
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('T_DATEN_SEQ',"
                              " 'T_PDATEN_SEQ', 'T_PRUEFER_SEQ', 'T_DEVICE_SEQ', 'T_ORT_SEQ')"),
                 QStringList{"5"});
    }

    // A program of an older version computes its keys as the highest plus 1, behind the
    // sequence's back: the next key from the sequence passes its rows instead of colliding.
    void keysPassRowsWrittenWithoutTheSequence_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("skip"); // how far past the row the next key lies
        QTest::newRow("device") << "T_DATEN"
                                << "INSERT INTO T_DATEN (ID, ID_PID, ID_KUNDE) VALUES (%1, %1, 10001)" << 1;
        // Another program's device whose ID_PID lies where the next ID would be.
        QTest::newRow("device ID_PID") << "T_DATEN"
                                       << "INSERT INTO T_DATEN (ID, ID_PID, ID_KUNDE) VALUES (%1, %1 + 1, 10001)" << 2;
        QTest::newRow("test") << "T_PDATEN"
                              << "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (%1, 1, 99)" << 1;
        QTest::newRow("inspector") << "T_PRUEFER"
                                   << "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (%1, 'X', 'X')" << 1;
        QTest::newRow("device type") << "T_DEVICE"
                                     << "INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV) VALUES (%1, 0, 0, 2)"
                                     << 1;
        QTest::newRow("location") << "T_ORT"
                                  << "INSERT INTO T_ORT (ID) VALUES (%1)" << 1;
    }
    void keysPassRowsWrittenWithoutTheSequence()
    {
        QFETCH(QString, table);
        QFETCH(QString, insert);
        QFETCH(int, skip);
        reactivate();
        KeySequence& keys = m_module->database.keys();
        const int first = keys.next(table, "ID");
        // The older program's own highest-plus-one, and one further ahead.
        m_db->exec({insert.arg(first + 1), insert.arg(first + 5)});
        QCOMPARE(keys.next(table, "ID"), first + 5 + skip);
        QCOMPARE(keys.next(table, "ID"), first + 6 + skip);
    }

    // Only the activation commits: a second connection sees posted rows after it.
    void activationCommits()
    {
        reactivate();
        m_module->locations.append();
        m_module->locations.field("ID").setInteger(2);
        m_module->locations.field("ORT").setText("Lager");
        m_module->locations.post();
        QCOMPARE(m_db->column("SELECT ORT FROM T_ORT WHERE ID = 2"), QStringList{});
        reactivate();
        QCOMPARE(m_db->column("SELECT ORT FROM T_ORT WHERE ID = 2"), QStringList{"Lager"});
        m_module->locations.append();
        m_module->locations.field("ID").setInteger(3);
        m_module->locations.post();
        m_module.reset(); // program end commits too
        QCOMPARE(m_db->column("SELECT ID FROM T_ORT WHERE ID = 3"), QStringList{"3"});
    }

    void activationFailureLeavesDataSetsClosed()
    {
        reactivate();
        try {
            m_module->activate(m_db->folder() + "/fehlt.fdb");
            QFAIL("missing file accepted");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains("fehlt.fdb"), qPrintable(e.message()));
        }
        for (DataSet* ds : m_module->activatedDataSets())
            QVERIFY(!ds->isOpen());
        reactivate(); // the next activation tries again
        QVERIFY(m_module->summaryRows.isOpen());
    }
};

QX_TEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
