// A stored test's protocol sheet: found by its key, the order number asked for once, the stored
// record turned into rows in memory; nothing else is written.
#include "data/DataModule.h"
#include "protocol/ProtocolSheet.h"
#include "record/TesterRecord.h"
#include "support/ModuleFixture.h"
#include "support/SampleRecords.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QLocale>

#include <memory>

namespace {
// Mask with only bit n set; n has to stay within 0..31, as shifting a 32-bit unsigned value by 32
// or more is undefined.
constexpr quint32 bit(int n)
{
    return 1U << n;
}

// Device of tests 1 to 4; kOtherDevice also has a test with index 1, so a lookup by index alone
// would find the wrong test.
constexpr int kDevice = 7;
constexpr int kOtherDevice = 8;

// Resistance and touch current with test current: two rows.
TesterRecord twoMeasurements()
{
    TesterRecord record;
    // Bits 0 and 4 of the measurement word each select one measurement, giving the two rows the
    // tests count.
    record.set_measurements(bit(0) | bit(4));
    // Indices 0..3 are the two value pairs; value 0, 0.2, is the one expected as "0,200 Ohm" under
    // the German locale.
    const float values[] = {0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 4; ++i)
        record.set_value(i, values[i]);
    record.set_pe_test_current(200.0f);
    return record;
}

// A record cut after the resistance pair (offset 132): the touch current's pair is missing.
QByteArray cutAfterFirstPair()
{
    // The values begin at byte 124, four bytes each, so keeping 132 bytes keeps values 0 and 1 and
    // drops values 2 and 3.
    return twoMeasurements().toBytes().left(132);
}

// A cut record whose rest was filled with 0xFF: the words after the cut read as all bits set,
// the floats as NaN.
QByteArray cutWithFFTail(int length)
{
    TesterRecord record = twoMeasurements();
    // Replaces the measurement word with bits 0, 1 and 15; the word lies at bytes 112..115, so
    // every cut at 118 or later keeps it.
    record.set_measurements(bit(0) | bit(1) | bit(15));
    QByteArray bytes = record.toBytes().left(length);
    // Pads back to the full record size, so every case has complete length; with length 0 all
    // bytes are 0xFF.
    bytes.append(TesterRecord::Size - length, '\xFF');
    return bytes;
}
}

// Each test builds its own database in init; m_asked counts calls of the order-number callback and
// m_answer is what the callback returns.
class TestProtocolSheet : public QObject, private ModuleFixture
{
    Q_OBJECT

    int m_asked = 0;
    QString m_answer;

    LoadedProtocolSheet load(int idPid, int idPidInd)
    {
        // The lambda stands in for asking the user for an order number; tests assert m_asked to
        // see whether loadProtocolSheet called it.
        return loadProtocolSheet(m_module->database, TestKey{idPid, idPidInd}, [this] {
            ++m_asked;
            return m_answer;
        });
    }

    static QStringList column(const ProtocolSheet& sheet, QString ProtocolRow::*field)
    {
        // Reads one text member of every row through a pointer to member, keeping row order, e.g.
        // &ProtocolRow::PRMWERT for the value column.
        QStringList texts;
        for (const ProtocolRow& row : sheet.rows)
            texts << row.*field;
        return texts;
    }

private slots:
    // The German locale prints numbers with a decimal comma, which expected texts such as "0,200
    // Ohm" rely on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init()
    {
        createDatabase();
        storeTestDevices(*m_db);
        const QByteArray record = twoMeasurements().toBytes();
        // Test 2 has no order number, test 3 a cut record, test 4 an unknown tester, and test 5
        // the same index 1 under the other device.
        storeTests(*m_db,
                   {
                       {1, kDevice, 1, record, "A-100"},
                       {2, kDevice, 2, record, {}},
                       {3, kDevice, 3, cutAfterFirstPair(), "A-101"},
                       {4, kDevice, 4, record, "A-102", 99}, // its tester is missing
                       {5, kOtherDevice, 1, record, "B-1"},
                   });
        // The test object outlives each test function, so the callback counters have to be reset
        // here.
        m_asked = 0;
        m_answer.clear();
    }
    void cleanup() { release(); }

    void orderNumber_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("stored");

        // With an order number stored the callback is not called, and the given answer is never
        // written.
        QTest::newRow("present: never asked again") << 1 << "X-9" << 0 << "A-100";
        QTest::newRow("missing: the answer is stored") << 2 << "B-7" << 1 << "B-7";
        // An empty answer leaves the stored order number empty.
        QTest::newRow("missing, no answer: stays empty") << 2 << "" << 1 << "";
    }
    void orderNumber()
    {
        QFETCH(int, test);
        QFETCH(QString, answer);
        QFETCH(int, asked);
        QFETCH(QString, stored);

        activate();
        m_answer = answer;
        const LoadedProtocolSheet loaded = load(kDevice, test);
        QVERIFY(loaded.sheet);
        QCOMPARE(m_asked, asked);
        QCOMPARE(loaded.sheet->header.value("PAUFTRAGNR").toString(), stored);
        // committed reads what the database holds, so this checks the answer was written and not
        // only placed in the header.
        QCOMPARE(committed(QString("SELECT PAUFTRAGNR FROM T_PDATEN WHERE ID = %1").arg(test)), QStringList{stored});
    }

    void headerAndRowsOfTheStoredRecord()
    {
        activate();
        const LoadedProtocolSheet loaded = load(kDevice, 1);
        QVERIFY(loaded.sheet);
        const ProtocolSheet& sheet = *loaded.sheet;
        QCOMPARE(sheet.test, (TestKey{kDevice, 1}));
        QCOMPARE(sheet.header.value("PID").toString(), "G7");
        QCOMPARE(sheet.header.value("NACHNAME").toString(), "Kunde");
        QCOMPARE(sheet.header.value("NACHNAME1").toString(), "Muster");
        QCOMPARE(sheet.header.value("GEBER").toString(), "Kunde, ,");
        QCOMPARE(column(sheet, &ProtocolRow::PRMWERT).first(), "0,200 Ohm");
        // One row per selected measurement bit: bits 0 and 4 give two.
        QCOMPARE(int(sheet.rows.size()), 2);
        // Reading never leaves rows behind in the table the protocols once went through.
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
    }

    // A device whose customer is gone still has its protocol, with an empty customer line.
    void testOfADeviceWithoutCustomerHasASheet()
    {
        // Customer 555 is not among the stored customers, so the device is left without one.
        m_db->exec({"UPDATE T_DATEN SET ID_KUNDE = 555 WHERE ID_PID = 7"});
        activate();
        const LoadedProtocolSheet loaded = load(kDevice, 1);
        QVERIFY(loaded.sheet);
        // Only the customer name disappears; the separators of the line stay.
        QCOMPARE(loaded.sheet->header.value("GEBER").toString(), ", ,");
    }

    // Zero bytes in place of the missing ones would print as measured values; nothing is asked
    // or stored for such a test.
    void incompleteStoredRecordHasNoSheet_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("null") << QByteArray();
        QTest::newRow("2 bytes") << QByteArray("\x01\x02", 2);
        QTest::newRow("cut after the first pair") << cutAfterFirstPair();
        // 255 bytes: even a single missing byte makes the record incomplete.
        QTest::newRow("one byte short") << twoMeasurements().toBytes().left(TesterRecord::Size - 1);
    }
    void incompleteStoredRecordHasNoSheet()
    {
        QFETCH(QByteArray, daten);
        storeTests(*m_db, {{6, kDevice, 6, daten, {}}});
        activate();
        m_answer = "C-3";
        const LoadedProtocolSheet loaded = load(kDevice, 6);
        QVERIFY(!loaded.sheet);
        // The refusal text is given in place of a sheet.
        QVERIFY(loaded.refusal.contains("keinen vollständigen Datensatz"));
        // The record is checked before the order number is asked for, so test 6's empty order
        // number is neither asked for nor stored.
        QCOMPARE(m_asked, 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN WHERE PAUFTRAGNR IS NOT NULL AND ID = 6"), QStringList{"0"});
    }

    void cutRecordWithFFTailGivesReadableRows_data()
    {
        QTest::addColumn<int>("length");
        // The options word sits at bytes 116..119, so 118 keeps half of it; 130 ends inside value
        // 1, bytes 128..131.
        QTest::newRow("cut inside the options word") << 118;
        QTest::newRow("cut inside the values") << 130;
        QTest::newRow("nothing but 0xFF") << 0;
    }
    void cutRecordWithFFTailGivesReadableRows()
    {
        QFETCH(int, length);
        // The order number is stored, so the callback plays no part here.
        storeTests(*m_db, {{6, kDevice, 6, cutWithFFTail(length), "C-1"}});
        activate();
        const LoadedProtocolSheet loaded = load(kDevice, 6);
        QVERIFY(loaded.sheet);
        const QStringList values = column(*loaded.sheet, &ProtocolRow::PRMWERT);
        // Bits 0 and 1, or every bit for length 0, select measurements, so there are rows to
        // check.
        QVERIFY(!values.isEmpty());
        for (const QString& value : values)
            QVERIFY2(!value.contains("nan", Qt::CaseInsensitive) && !value.contains("inf", Qt::CaseInsensitive),
                     qPrintable(value));
    }

    void missingTestHasNoSheet_data()
    {
        QTest::addColumn<int>("idPid");
        QTest::addColumn<int>("idPidInd");
        // Index 9 exists for no device; index 2 exists only under kDevice.
        QTest::newRow("no such test") << kDevice << 9;
        QTest::newRow("index only another device has") << kOtherDevice << 2;
        // Test 4's tester 99 is not stored, and such a test is treated as absent.
        QTest::newRow("tester missing") << kDevice << 4;
        QTest::newRow("no such device") << 99 << 1;
    }
    void missingTestHasNoSheet()
    {
        QFETCH(int, idPid);
        QFETCH(int, idPidInd);
        activate();
        const LoadedProtocolSheet loaded = load(idPid, idPidInd);
        QVERIFY(!loaded.sheet);
        QVERIFY(loaded.refusal.contains("gibt es nicht"));
        // No order number is asked for a test that cannot be shown.
        QCOMPARE(m_asked, 0);
    }

    void visualInspectionTextsComeFromTheResultCodes_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("results"); // housing, lead, markings, other parts

        // Result columns in order housing, lead, markings, other parts; a row without statements
        // keeps the result texts the database starts with.
        QTest::newRow("texts the file comes with") << QStringList() << QStringList{"i.O.", "n.i.O.", "i.O.", "n.i.O."};
        // Changing ERGTXT for codes 2 and 3 changes the printed texts, so they are read from
        // T_PRERG and not fixed in code.
        QTest::newRow("texts changed by the user")
            << QStringList{"UPDATE T_PRERG SET ERGTXT = 'gut' WHERE ERGWERT = '2'",
                           "UPDATE T_PRERG SET ERGTXT = 'mangelhaft' WHERE ERGWERT = '3'"}
            << QStringList{"gut", "mangelhaft", "gut", "mangelhaft"};
        // With the row for code 3 deleted, failed items are expected to print as "n. OK".
        QTest::newRow("code for failed missing")
            << QStringList{"DELETE FROM T_PRERG WHERE ERGWERT = '3'"} << QStringList{"i.O.", "n. OK", "i.O.", "n. OK"};
    }
    void visualInspectionTextsComeFromTheResultCodes()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, results);
        storeTests(*m_db, {{6, kDevice, 6, sampleStandardRecord().toBytes(), "V-1"}});
        if (!statements.isEmpty())
            m_db->exec(statements);
        activate();
        const LoadedProtocolSheet loaded = load(kDevice, 6);
        QVERIFY(loaded.sheet);
        // Only the first four rows are the visual inspection items; the rows after them are not
        // compared.
        QCOMPARE(column(*loaded.sheet, &ProtocolRow::PRMWERT).mid(0, 4), results);
    }

    // Two workplaces showing the same protocol at once: neither writes, so neither waits or fails.
    void twoConnectionsReadTheSameSheetAtOnce()
    {
        activate();
        Database other;
        // A second connection to the same database file, as a second workplace would open it.
        other.open(m_db->path());
        const LoadedProtocolSheet first = load(kDevice, 1);
        // Test 1 has an order number, so this callback is not needed and just returns an empty
        // string.
        const LoadedProtocolSheet second = loadProtocolSheet(other, TestKey{kDevice, 1}, [] { return QString(); });
        QVERIFY(first.sheet && second.sheet);
        // Both connections must produce equal rows.
        QCOMPARE(second.sheet->rows, first.sheet->rows);
        other.close();
    }
};

QX_TEST_MAIN(TestProtocolSheet)
#include "tst_protocolsheet.moc"
