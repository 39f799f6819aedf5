// Storing one tester record: finding or creating customer, device type, device and tester, and
// appending the test, on real database files.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "import/RecordStore.h"
#include "masterdata/RecordCreation.h"
#include "masterdata/RecordEditors.h"
#include "support/ModuleFixture.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <memory>

namespace {

/// Answers the editors as a user would: notes what it was shown and enters a name.
class ScriptedEditors : public RecordEditors
{
public:
    bool completeNewCustomer(DataSet& customers) override
    {
        customers.field("NACHNAME").setText("Neukunde");
        return note("customer", customers);
    }
    bool completeNewDeviceType(DataSet& deviceTypes) override { return note("deviceType", deviceTypes); }
    bool completeNewInspector(DataSet& inspectors) override
    {
        inspectors.field("NACHNAME").setText("Neu");
        return note("tester", inspectors);
    }

    QStringList calls;
    QStringList occasions;      // why each editor came up, as it was told
    QString leftWithoutStoring; // the editor the user closes without storing

private:
    bool note(const QString& editor, DataSet& dataSet)
    {
        occasions << occasion();
        // What the editor window needs: the new row current, with its key.
        calls << QString("%1 %2 %3")
                     .arg(editor, dataSet.field("ID").asText(),
                          dataSet.state() == DataSet::State::Insert ? "unposted" : "posted");
        return editor != leftWithoutStoring;
    }
};

quint32 packedDate(const QDate& date)
{
    return quint32(date.day()) << 16 | quint32(date.month()) << 21 | quint32(date.year() - 2014) << 25;
}

}

class TestStoreTest : public QObject, private ModuleFixture
{
    Q_OBJECT

    std::unique_ptr<ScriptedEditors> m_editors;
    std::unique_ptr<RecordStore> m_store;
    TesterRecord m_record;

    void activate()
    {
        m_store.reset();
        ModuleFixture::activate();
        m_editors = std::make_unique<ScriptedEditors>();
        m_store = std::make_unique<RecordStore>(*m_module, *m_editors);
    }
    void setRecord(const QString& pid, const QString& device, const QString& customer, const QString& tester)
    {
        m_record = testerRecord(pid, device, customer, tester);
    }

private slots:
    void init()
    {
        createDatabase();
        m_db->exec({
            // In KUNDENNR order: '(alt)', '00123', '123', 'ABC', 'Kunde ohne Namen'
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 11, '(alt)', 'Altkunde')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (2, 12, '00123', 'Nullen')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (3, 13, '123', 'Ohne Nullen')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (4, 14, 'ABC', 'Buchstaben')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (5, 15, 'Kunde ohne Namen', '')",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV, MESSUNGOPT, MESSUNG)"
            " VALUES (2, 'Bohrmaschine', 0, 0, 2, 0, 0)",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV, MESSUNGOPT, MESSUNG)"
            " VALUES (3, 'Kabeltrommel', 1, 0, 2, 256, 2)",
            "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (3, 'MM', 'Mustermann')",
            "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (7, 'KS', 'Schmidt')",
            "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (9, '7', 'Sieben')",
        });
        activate();
    }
    void cleanup()
    {
        m_store.reset();
        release();
    }

    void resolveCustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("expected"); // ID_KUNDE; 0: a new customer
        QTest::newRow("stored 00123 reads as 123, and comes first") << "123" << 12;
        QTest::newRow("00123 matches the number written so") << "00123" << 12;
        QTest::newRow("a stored number that is no integer is compared as text") << "ABC" << 14;
        QTest::newRow("exact text only") << "abc" << 0;
        QTest::newRow("empty finds the customer without name") << "" << 15;
        QTest::newRow("unknown number") << "4711" << 0;
    }
    void resolveCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(int, expected);
        setRecord("G1", "", customer, "MM");
        const int key = m_store->resolveCustomer(m_record);
        if (expected != 0) {
            QCOMPARE(key, expected);
            QVERIFY(m_editors->calls.isEmpty());
            return;
        }
        // Numbered after the last customer by number ('Kunde ohne Namen', ID 5).
        QCOMPARE(key, 6);
        QCOMPARE(m_editors->calls, QStringList{"customer 6 unposted"});
        QCOMPARE(committed("SELECT ID || ' ' || ID_KUNDE || ' ' || KUNDENNR || ' ' || NACHNAME FROM T_ADRESSEN"
                           " WHERE ID = 6"),
                 QStringList{"6 6 " + customer + " Neukunde"});
    }

    void newCustomerNumbering_data()
    {
        QTest::addColumn<QStringList>("customers"); // "ID KUNDENNR"; ID_KUNDE = ID
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QStringList{} << 10001;
        QTest::newRow("after the last by number") << QStringList{"10001 10001", "10002 10002"} << 10003;
        // '500' sorts after '1000' as text; its successor 10002 is taken.
        QTest::newRow("successor taken") << QStringList{"10001 500", "10002 1000"} << 10003;
    }
    void newCustomerNumbering()
    {
        QFETCH(QStringList, customers);
        QFETCH(int, expected);
        QStringList statements = {"DELETE FROM T_ADRESSEN"};
        for (const QString& customer : customers) {
            const QStringList idAndNumber = customer.split(u' ');
            statements << QString("INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR) VALUES (%1, %1, '%2')")
                              .arg(idAndNumber[0], idAndNumber[1]);
        }
        m_db->exec(statements);
        activate();
        setRecord("G1", "", "77777", "MM");
        QCOMPARE(m_store->resolveCustomer(m_record), expected);
        QCOMPARE(committed("SELECT KUNDENNR FROM T_ADRESSEN WHERE ID = " + QString::number(expected)),
                 QStringList{"77777"});
    }

    // A number longer than KUNDENNR is stored cut; the next record with it finds that customer.
    void longCustomerNumberFindsItsCustomer()
    {
        const QString number = "12345678901234567890";
        setRecord("G1", "", number, "MM");
        const int first = m_store->resolveCustomer(m_record);
        QCOMPARE(m_store->resolveCustomer(m_record), first);
        QCOMPARE(committed("SELECT KUNDENNR FROM T_ADRESSEN WHERE ID_KUNDE = " + QString::number(first)),
                 QStringList{number.left(16)});
    }

    void resolveDeviceType_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("expected"); // 0: a new type
        QTest::newRow("empty is type 1") << "" << 1;
        QTest::newRow("stored designation upper-cased") << "BOHRMASCHINE" << 2;
        QTest::newRow("record text is not upper-cased") << "bohrmaschine" << 0;
        QTest::newRow("designation as stored") << "Bohrmaschine" << 2;
        QTest::newRow("unknown") << "SÄGE" << 0;
    }
    void resolveDeviceType()
    {
        QFETCH(QString, designation);
        QFETCH(int, expected);
        setRecord("G1", designation, "123", "MM");
        const int key = m_store->resolveDeviceType(m_record);
        if (expected != 0) {
            QCOMPARE(key, expected);
            QVERIFY(m_editors->calls.isEmpty());
            QCOMPARE(committed("SELECT COUNT(*) FROM T_DEVICE"), QStringList{"3"});
            return;
        }
        QCOMPARE(key, 4);
        QCOMPARE(m_editors->calls, QStringList{"deviceType 4 posted"});
        QCOMPARE(committed("SELECT GERAETEBEZ || ' ' || ID_NORM || ID_SK || ID_INTERV FROM T_DEVICE WHERE ID = 4"),
                 QStringList{designation + " 000"});
    }

    // The record's device under its customer, by the exact device ID: a stored ID with a trailing
    // blank or only blanks is another device's; a missing device is appended under the next key.
    void findsOrAppendsTheRecordsDevice()
    {
        m_db->exec({"INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV) VALUES (3, 'G-17 ', 3, 12, 2)",
                    "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV) VALUES (5, NULL, 5, 12, 2)",
                    "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV) VALUES (4, '  ', 4, 12, 2)"});
        activate();
        setRecord("G-17", "", "", "MM");
        QCOMPARE(m_store->storeTestOfRecordDevice(m_record, 12, 2, 3).deviceKey, 6);
        m_record.set_measurements(m_record.measurements() + 1); // a re-test, not the same test again
        QCOMPARE(m_store->storeTestOfRecordDevice(m_record, 12, 3, 3).deviceKey, 6);
        // The same device ID under another customer is another device.
        QCOMPARE(m_store->storeTestOfRecordDevice(m_record, 13, 2, 3).deviceKey, 7);
        setRecord("", "", "", "MM");
        QCOMPARE(m_store->storeTestOfRecordDevice(m_record, 12, 2, 3).deviceKey, 5);
        QCOMPARE(
            committed("SELECT ID || ' ' || ID_PID || ' ' || ID_KUNDE || ' ' || ID_DEV || ' ' || COALESCE(PID, '-')"
                      " || ' ' || TRIM(USRNAME) || ' ' || COALESCE(ID_DAT, '-') || ' ' || COALESCE(ID_ORT, '-')"
                      " || ' ' || TRIM(IIF(LOGINTIME IS NULL, 'no time', 'time')) FROM T_DATEN WHERE ID > 4"
                      " ORDER BY ID"),
            (QStringList{"5 5 12 2 - USER 4 1 time", "6 6 12 2 G-17 USER 2 1 time", "7 7 13 2 G-17 USER 3 1 time"}));
        QCOMPARE(committed("SELECT ID_PID || ':' || ID_PIDIND FROM T_PDATEN ORDER BY ID"),
                 (QStringList{"6:1", "6:2", "7:1", "5:1"}));
    }

    void resolveInspector_data()
    {
        QTest::addColumn<QString>("tester");
        QTest::addColumn<int>("expected"); // 0: a new tester
        QTest::newRow("number names the ID") << "7" << 7;
        QTest::newRow("blanks and sign before the number") << " +7" << 7;
        QTest::newRow("digits up to the first other character") << "7 KS" << 7;
        QTest::newRow("short name") << "MM" << 3;
        QTest::newRow("short name is case-sensitive") << "mm" << 0;
        QTest::newRow("0 is looked up as short name") << "0" << 0;
        QTest::newRow("number without such ID") << "12" << 0;
        QTest::newRow("empty text") << "" << 0;
    }
    void resolveInspector()
    {
        QFETCH(QString, tester);
        QFETCH(int, expected);
        setRecord("G1", "", "123", tester);
        const int key = m_store->resolveInspector(m_record);
        if (expected != 0) {
            QCOMPARE(key, expected);
            QVERIFY(m_editors->calls.isEmpty());
            return;
        }
        QCOMPARE(key, 10);
        QCOMPARE(m_editors->calls, QStringList{"tester 10 unposted"});
        // The next record with the same text finds the tester created for it.
        QCOMPARE(m_store->resolveInspector(m_record), 10);
        QCOMPARE(committed("SELECT PRNAMEKURZ || '|' || NACHNAME FROM T_PRUEFER WHERE ID = 10"),
                 QStringList{tester + "|Neu"});
    }

    void storeTest()
    {
        m_db->exec({"INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (1, 'G1', 1, 12, 2, NULL)",
                    "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (2, 'G2', 2, 12, 2, 4)",
                    "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (1, 2, 5)",
                    "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (2, 1, 1)",
                    "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (3, 2, 2)"});
        activate();
        TesterRecord passed = testerRecord("G1", "BOHRMASCHINE", "123", "MM");
        passed.set_measurements(0x8003);
        passed.set_options(0x80000100);
        TesterRecord failed = passed;
        failed.set_options(0x00000200);
        failed.set_measurements(0x1);

        m_record = passed;
        QCOMPARE(m_store->storeTest(m_record, 2, 2, 3), 4);
        m_record = failed;
        QCOMPARE(m_store->storeTest(m_record, 1, 2, 7), 5);
        // The same test again is not stored; a re-test on the same day is.
        QCOMPARE(m_store->storeTest(m_record, 1, 2, 7), 0);
        m_record.set_measurements(0x2);
        QCOMPARE(m_store->storeTest(m_record, 1, 2, 7), 6);

        // The next index follows the device's highest, whatever order its tests come in.
        QCOMPARE(committed("SELECT ID || ' ' || ID_PID || ' ' || ID_PIDIND || ' ' || COALESCE(POK, '-') || ' '"
                           " || PDATUM || ' ' || ID_PRUEFER || ' ' || PSERNR || ' ' || TRIM(USRNAME)"
                           " || ' ' || OCTET_LENGTH(DATEN) FROM T_PDATEN WHERE ID > 3 ORDER BY ID"),
                 (QStringList{"4 2 6 1 2016-03-05 3 SN-4711 SYSDBA 256", "5 1 2 - 2016-03-05 7 SN-4711 SYSDBA 256",
                              "6 1 3 - 2016-03-05 7 SN-4711 SYSDBA 256"}));
        QCOMPARE(m_db->column("SELECT ID_PID || ' ' || ID_DAT || ' ' || ID_ORT || ' ' || TRIM(USRNAME) FROM T_DATEN"
                              " ORDER BY ID"),
                 (QStringList{"1 6 1 USER", "2 4 4 USER"}));
        QCOMPARE(storedRecordBytes(m_module->database, 6), m_record.toBytes());
        // The first record configures the type; the later ones leave it.
        QCOMPARE(m_db->column("SELECT MESSUNGOPT || ' ' || MESSUNG FROM T_DEVICE WHERE ID = 2"),
                 QStringList{QString::number(qint32(0x80000100)) + " " + QString::number(0x8003)});
    }

    void storeTestKeepsConfiguredTypeAndSkipsCutRecord_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("expected");
        QTest::newRow("configured type keeps its words") << 3 << true << "256 2";
        QTest::newRow("cut-off record does not configure") << 2 << false << "0 0";
    }
    void storeTestKeepsConfiguredTypeAndSkipsCutRecord()
    {
        QFETCH(int, deviceType);
        QFETCH(bool, complete);
        QFETCH(QString, expected);
        setRecord("G1", "X", "123", "MM");
        QVERIFY(m_store->storeTestOfRecordDevice(m_record, 12, deviceType, 3, complete).testId != 0);
        QCOMPARE(
            committed("SELECT MESSUNGOPT || ' ' || MESSUNG FROM T_DEVICE WHERE ID = " + QString::number(deviceType)),
            QStringList{expected});
    }

    // Filler bytes give an impossible date; the test is stored without one.
    void impossibleDateStoredEmpty()
    {
        TesterRecord record = testerRecord("G1", "", "123", "MM");
        record.set_test_date(0xFFFFFFFF);
        m_record = record;
        QVERIFY(m_store->storeRecord(m_record, false).testId != 0);
        QCOMPARE(committed("SELECT COALESCE(PDATUM, '-') FROM T_PDATEN"), QStringList{"-"});
    }

    // A key computed from the last row a data set shows can be taken (rows out of key order, a
    // type the list's join hides); new rows take the highest key + 1.
    void newRowsTakeHighestKeyPlusOne()
    {
        m_db->exec(
            {"INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (4, 'VERSTECKT', 99, 0, 2)",
             "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (5, 'A', 5, 12)",
             "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (3, 'B', 3, 12)",
             "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (4, 'C', 4, 12)",
             "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (7, 5, 1)",
             "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (2, 3, 1)",
             "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND) VALUES (6, 4, 1)"});
        activate();
        setRecord("NEU", "FRAESE", "123", "MM");
        QCOMPARE(m_store->storeRecord(m_record).testId, 8);
        QCOMPARE(committed("SELECT ID || ' ' || ID_DEV || ' ' || ID_DAT FROM T_DATEN WHERE PID = 'NEU'"),
                 QStringList{"6 5 8"});
    }

    // An editor left without storing skips the record: its test and the row of that editor are not
    // stored, the rows the user completed for it before stay, and the data sets show exactly what
    // is stored. The next record naming the same rows asks only for what is still missing.
    void abandonedEditorKeepsWhatWasConfirmed_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QList<int>>("rowCounts"); // customers, device types, inspectors
        QTest::addColumn<QStringList>("askedAgain");
        QTest::newRow("customer") << "customer" << QList<int>{5, 3, 3}
                                  << QStringList{"customer 6 unposted", "deviceType 4 posted", "tester 10 unposted"};
        // Keys handed out never fall back: the undone type's key stays unused.
        QTest::newRow("device type") << "deviceType" << QList<int>{6, 3, 3}
                                     << QStringList{"deviceType 5 posted", "tester 10 unposted"};
        QTest::newRow("tester") << "tester" << QList<int>{6, 4, 3} << QStringList{"tester 11 unposted"};
    }
    void abandonedEditorKeepsWhatWasConfirmed()
    {
        QFETCH(QString, editor);
        QFETCH(QList<int>, rowCounts);
        QFETCH(QStringList, askedAgain);
        setRecord("G9", "SÄGE", "999", "NEU");
        m_editors->leftWithoutStoring = editor;
        QVERIFY_THROWS_EXCEPTION(RowNotCompleted, m_store->storeRecord(m_record));
        const QList<int> shown{m_module->customers.recordCount(), m_module->deviceTypes.recordCount(),
                               m_module->inspectors.recordCount()};
        QCOMPARE(shown, rowCounts);
        QCOMPARE(m_db->column("SELECT (SELECT COUNT(*) FROM T_DATEN) || ' ' || (SELECT COUNT(*) FROM T_PDATEN)"
                              " FROM RDB$DATABASE"),
                 QStringList{"0 0"});

        m_editors->leftWithoutStoring.clear();
        m_editors->calls.clear();
        QVERIFY(m_store->storeRecord(m_record).testId != 0);
        QCOMPARE(m_editors->calls, askedAgain);
        QCOMPARE(committed("SELECT (SELECT COUNT(*) FROM T_ADRESSEN) || ' ' || (SELECT COUNT(*) FROM T_DEVICE)"
                           " || ' ' || (SELECT COUNT(*) FROM T_PRUEFER) || ' ' || (SELECT COUNT(*) FROM T_DATEN)"
                           " || ' ' || (SELECT COUNT(*) FROM T_PDATEN) FROM RDB$DATABASE"),
                 QStringList{"6 4 4 1 1"});
    }

    // Reading the same file again finds each test in its device and stores none of them; a
    // re-test on the same day differs in its bytes, and the same bytes under another customer
    // belong to another device.
    void sameTestIsStoredOnce_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("testDate");
        QTest::addColumn<bool>("alreadyStored");
        const quint32 date = testerRecord("G1", "", "123", "MM").test_date();
        const quint32 options = testerRecord("G1", "", "123", "MM").options();
        QTest::newRow("the same record") << "123" << options << date << true;
        QTest::newRow("re-test on the same day") << "123" << (options ^ 1U << 31) << date << false;
        QTest::newRow("the same bytes but another date") << "123" << options << packedDate({2016, 3, 6}) << false;
        QTest::newRow("another customer's device") << "ABC" << options << date << false;
    }
    void sameTestIsStoredOnce()
    {
        QFETCH(QString, customer);
        QFETCH(quint32, options);
        QFETCH(quint32, testDate);
        QFETCH(bool, alreadyStored);
        setRecord("G1", "", "123", "MM");
        const RecordStore::StoredTest first = m_store->storeRecord(m_record);
        QVERIFY(!first.alreadyStored);
        setRecord("G1", "", customer, "MM");
        m_record.set_options(options);
        m_record.set_test_date(testDate);
        const RecordStore::StoredTest second = m_store->storeRecord(m_record);
        QCOMPARE(second.alreadyStored, alreadyStored);
        QCOMPARE(second.testId == 0, alreadyStored);
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN"), QStringList{alreadyStored ? "1" : "2"});
        // Nothing written for the one not stored: the device still points at the first test.
        QCOMPARE(m_db->column("SELECT ID_DAT FROM T_DATEN WHERE ID_PID = " + QString::number(second.deviceKey)),
                 QStringList{QString::number(alreadyStored ? first.testId : second.testId)});
    }

    // The device points at its newest test by test date, whatever order the tests are stored in;
    // of two on the same date the later index, and a test without a date is older than any.
    void deviceShowsItsNewestTest_data()
    {
        QTest::addColumn<QList<QDate>>("dates"); // in the order stored; a null date: none
        QTest::addColumn<int>("current");        // ID_PIDIND of the current test
        QTest::newRow("newer after older") << QList<QDate>{{2023, 1, 10}, {2024, 5, 2}} << 2;
        QTest::newRow("older after newer") << QList<QDate>{{2024, 5, 2}, {2023, 1, 10}} << 1;
        QTest::newRow("older after newer, in other years")
            << QList<QDate>{{2024, 1, 2}, {2023, 12, 31}, {2022, 6, 1}} << 1;
        QTest::newRow("same date") << QList<QDate>{{2024, 5, 2}, {2023, 1, 10}, {2024, 5, 2}} << 3;
        QTest::newRow("no date after a dated test") << QList<QDate>{{2023, 1, 10}, QDate()} << 1;
    }
    void deviceShowsItsNewestTest()
    {
        QFETCH(QList<QDate>, dates);
        QFETCH(int, current);
        int options = 0;
        for (const QDate& date : dates) {
            setRecord("G1", "", "123", "MM");
            m_record.set_test_date(date.isValid() ? packedDate(date) : 0xFFFFFFFF);
            m_record.set_measurements(quint32(++options)); // each a test of its own
            QVERIFY(m_store->storeRecord(m_record).testId != 0);
        }
        QCOMPARE(committed("SELECT p.ID_PIDIND FROM T_DATEN d JOIN T_PDATEN p ON p.ID = d.ID_DAT"),
                 QStringList{QString::number(current)});
    }

    // The engine refuses the test row after the record's device row is written; neither stays,
    // with or without rows created by editors before; the next record's device and test are
    // stored, under the next keys of the tables' sequences (the refused ones' keys stay unused:
    // sequences never hand out a key twice).
    void refusedTestLeavesNoDevice_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::newRow("known customer") << "123";
        QTest::newRow("customer created for the record") << "999";
    }
    void refusedTestLeavesNoDevice()
    {
        QFETCH(QString, customer);
        m_db->exec({"CREATE EXCEPTION E_TEST_REFUSED 'Prüfung abgelehnt'"});
        m_db->exec({"CREATE TRIGGER T_PDATEN_REFUSE FOR T_PDATEN BEFORE INSERT AS BEGIN"
                    " IF (NEW.PSERNR = 'SN-4711') THEN EXCEPTION E_TEST_REFUSED; END"});
        activate();
        setRecord("G9", "", customer, "MM");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_store->storeRecord(m_record));
        QCOMPARE(m_module->customers.recordCount(), 5);
        m_record.set_instrument_serial("SN-1");
        QCOMPARE(m_store->storeRecord(m_record).testId, 2);
        QCOMPARE(committed("SELECT (SELECT LIST(ID) FROM T_DATEN) || ' ' || (SELECT LIST(ID) FROM T_PDATEN)"
                           " || ' ' || (SELECT COUNT(*) FROM T_ADRESSEN) FROM RDB$DATABASE"),
                 QStringList{"2 2 " + QString(customer == "999" ? "6" : "5")});
    }

    void storeRecordRunsAllSteps()
    {
        setRecord("G9", "SÄGE", "999", "NEU");
        const int idDat = m_store->storeRecord(m_record, true, "Datensatz 3 von 12, Geräte-ID G9").testId;
        QCOMPARE(idDat, 1);
        QCOMPARE(m_editors->calls, (QStringList{"customer 6 unposted", "deviceType 4 posted", "tester 10 unposted"}));
        // Each editor is told why it came up, and no later one inherits it.
        QCOMPARE(m_editors->occasions,
                 (QStringList{"Datensatz 3 von 12, Geräte-ID G9: neuer Kunde 999",
                              "Datensatz 3 von 12, Geräte-ID G9: neuer Gerätetyp SÄGE",
                              "Datensatz 3 von 12, Geräte-ID G9: neuer Prüfer NEU"}));
        QCOMPARE(m_editors->occasion(), QString());
        QCOMPARE(
            committed("SELECT d.PID || ' ' || a.KUNDENNR || ' ' || t.GERAETEBEZ || ' ' || p.PRNAMEKURZ"
                      " FROM T_DATEN d JOIN T_ADRESSEN a ON a.ID_KUNDE = d.ID_KUNDE JOIN T_DEVICE t ON t.ID = d.ID_DEV"
                      " JOIN T_PDATEN x ON x.ID = d.ID_DAT JOIN T_PRUEFER p ON p.ID = x.ID_PRUEFER"),
            QStringList{"G9 999 SÄGE NEU"});
    }
};

QX_TEST_MAIN(TestStoreTest)
#include "tst_storetest.moc"
