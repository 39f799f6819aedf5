// The protocol display's steps around its report: finding the test, the order number, loading the
// stored record, generating, and deleting the rows afterwards.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "protocol/StoredProtocol.h"
#include "record/TesterRecord.h"
#include "support/ModuleFixture.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QLocale>

#include <memory>

namespace {
// Single-bit mask; n must lie in 0..31.
constexpr quint32 bit(int n)
{
    return 1U << n;
}

// kOtherDevice also has a test with index 1 (test 5), so a test is found only by both ids
// together.
constexpr int kDevice = 7;
constexpr int kOtherDevice = 8;

// Resistance and touch current with test current: two rows.
TesterRecord twoMeasurements()
{
    TesterRecord record;
    // Two selected measurements, hence two generated rows.
    record.set_measurements(bit(0) | bit(4));
    const float values[] = {0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 4; ++i)
        record.set_value(i, values[i]);
    record.set_pe_test_current(200.0f);
    return record;
}

// A record cut after the resistance pair (offset 132): the touch current's pair is missing.
QByteArray cutAfterFirstPair()
{
    // Value pairs start at byte 124, so 132 bytes keep only the first pair.
    return twoMeasurements().toBytes().left(132);
}

// A cut record whose rest was filled with 0xFF: the words after the cut read as all bits set,
// the floats as NaN.
QByteArray cutWithFFTail(int length)
{
    TesterRecord record = twoMeasurements();
    // Measurement word with bits 0, 1 and 15; it lies at bytes 112..115 and so survives every cut
    // of 118 or more.
    record.set_measurements(bit(0) | bit(1) | bit(15));
    QByteArray bytes = record.toBytes().left(length);
    bytes.append(TesterRecord::Size - length, '\xFF');
    return bytes;
}
}

// m_protocol is kept as a member so the object stays alive after prepare for the later record()
// and removeRows() calls.
class TestStoredProtocol : public QObject, private ModuleFixture
{
    Q_OBJECT

    std::unique_ptr<StoredProtocol> m_protocol;
    int m_asked = 0;
    QString m_answer;

    StoredProtocol::Outcome prepare(int idPid, int idPidInd)
    {
        // Each call replaces, and so destroys, the previous StoredProtocol.
        m_protocol = std::make_unique<StoredProtocol>(*m_module, TestKey{idPid, idPidInd});
        // The callback stands for asking the user; m_asked tells whether prepareRows called it.
        return m_protocol->prepareRows([this] {
            ++m_asked;
            return m_answer;
        });
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init()
    {
        createDatabase();
        storeTestDevices(*m_db);
        const QByteArray record = twoMeasurements().toBytes();
        storeTests(*m_db,
                   {
                       {1, kDevice, 1, record, "A-100"},
                       {2, kDevice, 2, record, {}},
                       {3, kDevice, 3, cutAfterFirstPair(), "A-101"},
                       {4, kDevice, 4, record, "A-102", 99}, // its tester is missing
                       {5, kOtherDevice, 1, record, "B-1"},
                   });
        // Reset because the test object lives across all test functions.
        m_asked = 0;
        m_answer.clear();
    }
    void cleanup()
    {
        // Destroyed before release(), the reverse of the order in which prepare built it on the
        // activated module.
        m_protocol.reset();
        release();
    }

    void orderNumber_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("stored");

        QTest::newRow("present: never asked again") << 1 << "X-9" << 0 << "A-100";
        QTest::newRow("missing: the answer is stored") << 2 << "B-7" << 1 << "B-7";
        // An empty answer still leads to generated rows, with the order number left empty.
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
        QCOMPARE(prepare(kDevice, test), StoredProtocol::Outcome::Generated);
        QCOMPARE(m_asked, asked);
        // protocolRows holds the generated rows, one per measurement bit.
        QCOMPARE(m_module->protocolRows.recordCount(), 2);
        QCOMPARE(committed(QString("SELECT PAUFTRAGNR FROM T_PDATEN WHERE ID = %1").arg(test)), QStringList{stored});
    }

    void storedRecordBecomesTheCurrentRecord()
    {
        activate();
        QCOMPARE(prepare(kDevice, 1), StoredProtocol::Outcome::Generated);
        // The stored bytes become the protocol's current record unchanged.
        QCOMPARE(m_protocol->record().toBytes(), twoMeasurements().toBytes());
        DataSet& rows = m_module->protocolRows;
        // After generating, the dataset stands on the row with position 1, whose value prints with
        // the German decimal comma.
        QCOMPARE(rows.field("ID_INDPOS").asInteger(), 1);
        QCOMPARE(rows.field("PRMWERT").asText(), "0,200 Ohm");
    }

    // Zero bytes in place of the missing ones would print as measured values; nothing is asked,
    // stored or generated for such a test.
    void incompleteStoredRecordIsNotShown_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("null") << QByteArray();
        QTest::newRow("2 bytes") << QByteArray("\x01\x02", 2);
        QTest::newRow("cut after the first pair") << cutAfterFirstPair();
        QTest::newRow("one byte short") << twoMeasurements().toBytes().left(TesterRecord::Size - 1);
    }
    void incompleteStoredRecordIsNotShown()
    {
        QFETCH(QByteArray, daten);
        storeTests(*m_db, {{6, kDevice, 6, daten, {}}});
        activate();
        m_answer = "C-3";
        // A record shorter than the full size is refused before the order number is asked for and
        // before any row is generated.
        QCOMPARE(prepare(kDevice, 6), StoredProtocol::Outcome::NoCompleteRecord);
        QCOMPARE(m_asked, 0);
        // Neither protocol rows nor an order number reach the database.
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN WHERE PAUFTRAGNR IS NOT NULL AND ID = 6"), QStringList{"0"});
    }

    void cutRecordWithFFTailGeneratesReadableRows_data()
    {
        QTest::addColumn<int>("length");
        // 118 lies inside the options word (116..119), 130 inside value 1 (128..131), and 0 leaves
        // nothing but 0xFF.
        QTest::newRow("cut inside the options word") << 118;
        QTest::newRow("cut inside the values") << 130;
        QTest::newRow("nothing but 0xFF") << 0;
    }
    void cutRecordWithFFTailGeneratesReadableRows()
    {
        QFETCH(int, length);
        storeTests(*m_db, {{6, kDevice, 6, cutWithFFTail(length), "C-1"}});
        activate();
        QCOMPARE(prepare(kDevice, 6), StoredProtocol::Outcome::Generated);
        // Reads the committed table, so the generated rows are written to the database, not only
        // held in the dataset.
        const QStringList values = committed("SELECT PRMWERT FROM T_PROTOKOLL");
        QVERIFY(!values.isEmpty());
        for (const QString& value : values)
            QVERIFY2(!value.contains("nan", Qt::CaseInsensitive) && !value.contains("inf", Qt::CaseInsensitive),
                     qPrintable(value));
    }

    void testNotInTheListIsNotShown_data()
    {
        QTest::addColumn<int>("idPid");
        QTest::addColumn<int>("idPidInd");
        QTest::newRow("no such test") << kDevice << 9;
        // Index 2 exists only under kDevice; test 4 names tester 99, which is not stored.
        QTest::newRow("index only another device has") << kOtherDevice << 2;
        QTest::newRow("tester missing") << kDevice << 4;
        QTest::newRow("no such device") << 99 << 1;
    }
    void testNotInTheListIsNotShown()
    {
        QFETCH(int, idPid);
        QFETCH(int, idPidInd);
        activate();
        QCOMPARE(prepare(idPid, idPidInd), StoredProtocol::Outcome::TestNotFound);
        QCOMPARE(m_asked, 0);
        // On TestNotFound the record stays default-constructed, as no stored bytes were read.
        QCOMPARE(m_protocol->record().toBytes(), TesterRecord().toBytes());
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
    }

    // Rows an interrupted display left are shown as they are; afterwards every row goes.
    void leftRowsAreShownWithoutGenerating()
    {
        // Two rows of test (7, 2) inserted against position order, plus one row of device 8.
        m_db->exec({"INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS, PRMESS) VALUES (5, 7, 2, 2, 'b')",
                    "INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS, PRMESS) VALUES (6, 7, 2, 1, 'a')",
                    "INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS, PRMESS) VALUES (7, 8, 1, 1, 'x')"});
        activate();
        // Rows already present are shown instead of generating new ones, and no order number is
        // asked for.
        QCOMPARE(prepare(kDevice, 2), StoredProtocol::Outcome::RowsPresent);
        QCOMPARE(m_asked, 0);
        // The current row is IDPROT 6, the one with ID_INDPOS 1, so rows come in position order
        // rather than key order.
        QCOMPARE(m_module->protocolRows.field("IDPROT").asInteger(), 6);
        // The count is 3, so the row of device 8 is loaded as well.
        QCOMPARE(m_module->protocolRows.recordCount(), 3);

        // removeRows deletes every row of the table, device 8's included.
        m_protocol->removeRows();
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
    }

    void secondDisplayGeneratesAnew()
    {
        activate();
        QCOMPARE(prepare(kDevice, 1), StoredProtocol::Outcome::Generated);
        // Row count of the first display, the base for the key checked after regenerating: after a
        // first display of two rows the new first row has key 3.
        const int firstDisplayRows = m_module->protocolRows.recordCount();
        m_protocol->removeRows();
        QCOMPARE(prepare(kDevice, 1), StoredProtocol::Outcome::Generated);
        // Keys keep rising within a connection: the deleted rows' keys are not taken again.
        QCOMPARE(m_module->protocolRows.field("IDPROT").asInteger(), firstDisplayRows + 1);
        m_protocol->removeRows();
        // After removeRows the dataset is empty too, not only the table.
        QVERIFY(m_module->protocolRows.isEmpty());
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
    }

    void failingGenerationTakesBackItsRowsOnly()
    {
        // The engine refuses the second row of the run; a row another test left behind stays.
        m_db->exec({"CREATE EXCEPTION E_ROW_REFUSED 'Zeile abgelehnt'"});
        // The trigger refuses any row with ID_INDPOS 2; the row with IDPROT 50 belongs to device 8
        // and exists before the run.
        m_db->exec({"CREATE TRIGGER T_PROTOKOLL_REFUSE FOR T_PROTOKOLL BEFORE INSERT AS BEGIN"
                    " IF (NEW.ID_INDPOS = 2) THEN EXCEPTION E_ROW_REFUSED; END",
                    "INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS) VALUES (50, 8, 1, 1)"});
        activate();
        // The DatabaseError from the refused row reaches the caller.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, prepare(kDevice, 1));
        // Afterwards the dataset holds one row and is in Browse state, not left editing.
        QCOMPARE(m_module->protocolRows.recordCount(), 1);
        QCOMPARE(m_module->protocolRows.state(), DataSet::State::Browse);
        // The run's first row is taken back while row 50 stays.
        QCOMPARE(committed("SELECT IDPROT FROM T_PROTOKOLL"), QStringList{"50"});
    }
};

QX_TEST_MAIN(TestStoredProtocol)
#include "tst_storedprotocol.moc"
