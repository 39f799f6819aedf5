// Generation runs into T_PROTOKOLL: keys, positions, the test's identity and the result texts.
#include "data/DataModule.h"
#include "protocol/ProtocolRun.h"
#include "support/ModuleFixture.h"
#include "support/SampleRecords.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QLocale>

#include <memory>

namespace {
// Rows sampleStandardRecord yields: four visual inspection rows, two measurement rows and seven
// function test rows.
constexpr int kRowsOfStandardRecord = 13;

// Both ends are inclusive, so sequence(41, 54) gives 14 numbers; from > to gives an empty list.
QStringList sequence(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}
}

class TestProtocolRun : public QObject, private ModuleFixture
{
    Q_OBJECT

    const TestKey m_test{7, 2};
    // Reset to the sample record in init, so a test that replaces it does not affect the next one.
    TesterRecord m_record;

    // What the table holds once the run is committed, seen from a connection of its own.
    QStringList protocolColumn(const QString& column)
    {
        return committed("SELECT " + column + " FROM T_PROTOKOLL ORDER BY IDPROT");
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void init()
    {
        // Each test function gets a new database, and cleanup releases it, so rows from one test
        // never reach another.
        createDatabase();
        m_record = sampleStandardRecord();
    }
    void cleanup() { release(); }

    void rowsFollowTheHighestKeyAndCarryTheTest()
    {
        // A row another display left behind, with a key above the count of rows.
        m_db->exec({"INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS, PRMESS)"
                    " VALUES (41, 3, 1, 1, 'alt')"});
        activate();
        const QByteArray before = m_record.toBytes();
        generateProtocol(*m_module, m_record, m_test);
        QCOMPARE(m_record.toBytes(), before);

        // New keys continue after the highest existing key, 41, and not after the row count: 42 to
        // 54. Positions restart at 1 for the run, while the old row keeps its own position of 1.
        QCOMPARE(protocolColumn("IDPROT"), sequence(41, 41 + kRowsOfStandardRecord));
        QCOMPARE(protocolColumn("ID_INDPOS"), QStringList{"1"} + sequence(1, kRowsOfStandardRecord));
        // Every new row carries the TestKey given to the run as ID_PID/ID_IND; mid(1) skips the
        // pre-existing row.
        QCOMPARE(protocolColumn("ID_PID || '/' || ID_IND").mid(1), QStringList(kRowsOfStandardRecord, "7/2"));
        QCOMPARE(protocolColumn("PRMESS").first(), "alt");
        QCOMPARE(protocolColumn("PSTEP").mid(1, 6), (QStringList{"Sichtkontrolle", "", "", "", "Messergebnisse", ""}));
        QCOMPARE(protocolColumn("PSTEP").mid(7, 2), (QStringList{"Funktionstest", ""}));
        QCOMPARE(protocolColumn("PRMESS || '|' || PRMWERT || '|' || PRZUSATZ || '|' || PRZUSATZ1 || '|' || PRGWERT")
                     .mid(5, 2),
                 (QStringList{"Schutzleiterwiderstand|0,123 Ohm|200 mA||< 0,30 Ohm",
                              "Isolationswiderstand|> 20,000 MOhm|500 V||> 1,000 MOhm"}));
        QCOMPARE(protocolColumn("PRMESS").at(7), "Netzspannung  "); // trailing blanks kept
    }

    void secondRunAppendsACompleteSet()
    {
        activate();
        generateProtocol(*m_module, m_record, m_test);
        generateProtocol(*m_module, m_record, m_test);

        // The second run continues the keys at 14 to 26 but restarts positions at 1, and its texts
        // repeat the first run's exactly.
        QCOMPARE(protocolColumn("IDPROT"), sequence(1, 2 * kRowsOfStandardRecord));
        QCOMPARE(protocolColumn("ID_INDPOS"), sequence(1, kRowsOfStandardRecord) + sequence(1, kRowsOfStandardRecord));
        const QStringList texts = protocolColumn("PSTEP || '|' || PRMESS || '|' || PRMWERT || '|' || PRGWERT");
        QCOMPARE(texts.mid(kRowsOfStandardRecord), texts.mid(0, kRowsOfStandardRecord));
    }

    void emptyRecordWritesNoRow()
    {
        activate();
        m_record = TesterRecord();
        generateProtocol(*m_module, m_record, m_test);
        // A record with no step, inspection or function bits produces no row at all.
        QCOMPARE(protocolColumn("IDPROT"), QStringList());
    }

    void visualInspectionTextsComeFromTheResultCodes_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("results"); // housing, lead, markings, other parts

        // With the shipped T_PRERG, result codes '2' and '3' provide the pass and fail texts. If
        // code '3' is deleted, failures fall back to "n. OK" while passes still read from the
        // table.
        QTest::newRow("texts the file comes with") << QStringList() << QStringList{"i.O.", "n.i.O.", "i.O.", "n.i.O."};
        QTest::newRow("texts changed by the user")
            << QStringList{"UPDATE T_PRERG SET ERGTXT = 'gut' WHERE ERGWERT = '2'",
                           "UPDATE T_PRERG SET ERGTXT = 'mangelhaft' WHERE ERGWERT = '3'"}
            << QStringList{"gut", "mangelhaft", "gut", "mangelhaft"};
        QTest::newRow("code for failed missing")
            << QStringList{"DELETE FROM T_PRERG WHERE ERGWERT = '3'"} << QStringList{"i.O.", "n. OK", "i.O.", "n. OK"};
    }
    void visualInspectionTextsComeFromTheResultCodes()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, results);
        if (!statements.isEmpty())
            m_db->exec(statements);
        activate();
        generateProtocol(*m_module, m_record, m_test);
        // The first four rows are the visual inspection items, in the order of the results column.
        QCOMPARE(protocolColumn("PRMWERT").mid(0, 4), results);
    }
};

QX_TEST_MAIN(TestProtocolRun)
#include "tst_protocolrun.moc"
