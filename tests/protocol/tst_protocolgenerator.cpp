/*
 * Unit tests drive generateProtocol with TesterRecord objects, built through setters or from raw
 * bytes, and collect the emitted ProtocolRow values through a CollectingSink. They cover both
 * layouts: the standard one and the PRCD one, which bit 13 of measurements selects and in which
 * step bits move to measurements2. Also covered are value caps and limits, visual inspection,
 * function test and power factor rows, PSTEP group captions with sink positions, PRCD sub-test
 * sequences, and records cut short. initTestCase installs the German default locale, so the
 * expected texts use decimal commas. Several tests also check that generation leaves the record's
 * bytes unchanged.
 */
#include "protocol/ProtocolGenerator.h"
#include "record/TesterRecord.h"
#include "text/Cp1252.h"

#include <QLocale>
#include <QTest>
#include <QtEndian>

#include <bit>
#include <limits>

// Registers ProtocolRow as a metatype so QFETCH can pull ProtocolRow and QList<ProtocolRow>
// columns from the data tables.
Q_DECLARE_METATYPE(ProtocolRow)

namespace QTest {
// Lets QCOMPARE print a mismatched row as its six fields joined by '|' in brackets; QTest frees
// the returned buffer with delete[], hence qstrdup.
template <> char* toString(const ProtocolRow& row)
{
    const QString text
        = QStringList{row.PSTEP, row.PRMESS, row.PRMWERT, row.PRZUSATZ, row.PRZUSATZ1, row.PRGWERT}.join(u'|');
    return qstrdup(('[' + text + ']').toUtf8().constData());
}
}

class tst_ProtocolGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void measurementStep_data();
    void measurementStep();
    void stepsReadValuePairsInBitOrder();
    void stepBitsWithoutMeasurementGiveNoRow_data();
    void stepBitsWithoutMeasurementGiveNoRow();
    void visualInspection_data();
    void visualInspection();
    void groupCaptions_data();
    void groupCaptions();
    void functionTest();
    void powerFactor_data();
    void powerFactor();
    void prcdType_data();
    void prcdType();
    void prcdSubTests_data();
    void prcdSubTests();
    void truncatedRecordGivesReadableRows_data();
    void truncatedRecordGivesReadableRows();
};

namespace {
// n must lie in 0..31; larger shifts of a 32-bit value are undefined.
constexpr quint32 bit(int n)
{
    return 1U << n;
}

constexpr quint32 kPrcdLayout = bit(13);
constexpr quint32 kFunctionTest = bit(15);
// Both constants are bit 9 of measurements2. In the PRCD layout the one bit yields the four visual
// inspection rows and also the PRCD type row, as prcdType and groupCaptions expect.
constexpr quint32 kVisualInspection = bit(9); // measurements2
constexpr quint32 kPrcdTypeStep = bit(9);     // measurements2, PRCD layout
constexpr quint32 kPrcdSequence = bit(14);    // measurements2, PRCD layout
// Bits 8 and 9 of options: with both set, steps 2 and 3 expect the limit text "<1mA/KW", while
// step 4 keeps its numeric limit.
constexpr quint32 kLeakagePerKwClass = 3U << 8;
// Byte length used as the last truncation point; the data comment below places it just before the
// PRCD result word.
constexpr int kExtraFlagsOffset = 228;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Records every call in order, keeping the position and the row in parallel lists so tests can
// check either.
struct CollectingSink : ProtocolRowSink
{
    void appendProtocolRow(int protocolPosition, const ProtocolRow& row) override
    {
        positions.append(protocolPosition);
        rows.append(row);
    }

    QList<int> positions;
    QList<ProtocolRow> rows;
};

// Throws away the positions and returns only the rows, in emission order.
QList<ProtocolRow> generate(const TesterRecord& record, const ResultTexts& results = {})
{
    CollectingSink sink;
    generateProtocol(record, results, sink);
    return sink.rows;
}

// Pulls one field out of every row through a member pointer, keeping row order, so a whole column
// can be compared as a QStringList.
QStringList column(const QList<ProtocolRow>& rows, QString ProtocolRow::*field)
{
    QStringList texts;
    for (const ProtocolRow& row : rows)
        texts.append(row.*field);
    return texts;
}

// Arguments start with PRMESS and put PSTEP last, because most expected rows have an empty
// caption; the brace list follows the struct order PSTEP, PRMESS, PRMWERT, PRZUSATZ, PRZUSATZ1,
// PRGWERT.
ProtocolRow row(QString prmess, QString prmwert, QString przusatz = {}, QString przusatz1 = {}, QString prgwert = {},
                QString pstep = {})
{
    return {pstep, prmess, prmwert, przusatz, przusatz1, prgwert};
}

// The first row of the measurement group carries the caption "Messergebnisse" in PSTEP; later rows
// leave it empty.
ProtocolRow firstMeasurement(ProtocolRow r)
{
    r.PSTEP = QStringLiteral("Messergebnisse");
    return r;
}

void setFunctionTestValues(TesterRecord& record)
{
    const float values[] = {230.04f, 1.234f, 250.0f, 283.9f, 134.5f, -0.85f, 49.98f};
    for (int i = 0; i < TesterRecord::AuxValueCount; ++i)
        record.set_aux_value(i, values[i]);
}
}

void tst_ProtocolGenerator::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void tst_ProtocolGenerator::cleanupTestCase()
{
    QLocale::setDefault(QLocale::system());
}

void tst_ProtocolGenerator::measurementStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("limit");
    // One value feeds both the protective conductor test current and the insulation test voltage;
    // resistance rows show it in mA and insulation rows in V.
    QTest::addColumn<float>("additional"); // test current and test voltage
    QTest::addColumn<quint32>("options");
    QTest::addColumn<ProtocolRow>("standard");
    // PRCD rows expect the same fields except that the value carries no unit, as in "0,123"
    // instead of "0,123 Ohm".
    QTest::addColumn<QString>("prcdValue"); // PRMWERT in the PRCD layout; the rest is as standard

    const QString pe = QStringLiteral("Schutzleiterwiderstand");
    const QString iso = QStringLiteral("Isolationswiderstand");
    const QString alt = QStringLiteral("Ersatzableitstrom");
    const QString peCurrent = QStringLiteral("Schutzleiterstrom");
    const QString touch = QStringLiteral("Berührungsstrom");

    // Value gets three decimals and a unit, test current goes to PRZUSATZ as an integer, and the
    // limit gets two decimals with a comparison sign: 0.3 becomes "< 0,30 Ohm".
    QTest::newRow("resistance") << 0 << 0.1234f << 0.3f << 200.0f << 0U
                                << row(pe, "0,123 Ohm", "200 mA", {}, "< 0,30 Ohm") << "0,123";
    // Resistance is capped at 2 Ohm above and 0.05 Ohm below; capped texts start with a blank and
    // a sign, while insulation caps below have no leading blank.
    QTest::newRow("resistance capped above")
        << 0 << 3.7f << 0.3f << 200.0f << 0U << row(pe, " > 2,000 Ohm", "200 mA", {}, "< 0,30 Ohm") << " > 2,000";
    QTest::newRow("resistance float nearest 0.05 not capped")
        << 0 << 0.05f << 0.3f << 200.0f << 0U << row(pe, "0,050 Ohm", "200 mA", {}, "< 0,30 Ohm") << "0,050";
    QTest::newRow("resistance capped below")
        << 0 << 0.04f << 0.3f << 200.0f << 0U << row(pe, " < 0,050 Ohm", "200 mA", {}, "< 0,30 Ohm") << " < 0,050";
    // A test current of zero leaves PRZUSATZ empty instead of printing "0 mA".
    QTest::newRow("resistance without test current")
        << 0 << 0.5f << 1.0f << 0.0f << 0U << row(pe, "0,500 Ohm", {}, {}, "< 1,00 Ohm") << "0,500";
    QTest::newRow("insulation capped below")
        << 1 << 0.02f << 1.0f << 500.0f << 0U << row(iso, "< 0,100 MOhm", "500 V", {}, "> 1,000 MOhm") << "< 0,100";
    // Boundary rows: 0.1f is shown as capped for insulation, but the same float is shown uncapped
    // for touch current, and exactly 20 is already capped above for insulation.
    QTest::newRow("insulation float nearest 0.1 capped")
        << 1 << 0.1f << 1.0f << 500.0f << 0U << row(iso, "< 0,100 MOhm", "500 V", {}, "> 1,000 MOhm") << "< 0,100";
    QTest::newRow("insulation 20 capped above")
        << 1 << 20.0f << 1.0f << 500.0f << 0U << row(iso, "> 20,000 MOhm", "500 V", {}, "> 1,000 MOhm") << "> 20,000";
    QTest::newRow("insulation") << 1 << 5.5f << 0.5f << 250.0f << 0U
                                << row(iso, "5,500 MOhm", "250 V", {}, "> 0,500 MOhm") << "5,500";
    // Step 2 uses the wide range, capped below 0.25 mA and above 20 mA; step 5 uses the narrow
    // range, capped above 2 mA.
    QTest::newRow("alternative leakage wide range below")
        << 2 << 0.1f << 3.5f << 200.0f << 0U << row(alt, " < 0,250 mA", {}, {}, "< 3,50 mA") << " < 0,250";
    QTest::newRow("alternative leakage 0.25 not capped")
        << 2 << 0.25f << 3.5f << 200.0f << 0U << row(alt, "0,250 mA", {}, {}, "< 3,50 mA") << "0,250";
    QTest::newRow("alternative leakage wide range above")
        << 2 << 25.0f << 3.5f << 200.0f << 0U << row(alt, " > 20,000 mA", {}, {}, "< 3,50 mA") << " > 20,000";
    QTest::newRow("alternative leakage per kW")
        << 2 << 0.5f << 3.5f << 200.0f << kLeakagePerKwClass << row(alt, "0,500 mA", {}, {}, "<1mA/KW") << "0,500";
    QTest::newRow("protective conductor current")
        << 3 << 1.5f << 3.5f << 200.0f << 0U << row(peCurrent, "1,500 mA", {}, {}, "< 3,50 mA") << "1,500";
    QTest::newRow("protective conductor current per kW") << 3 << 1.5f << 3.5f << 200.0f << kLeakagePerKwClass
                                                         << row(peCurrent, "1,500 mA", {}, {}, "<1mA/KW") << "1,500";
    QTest::newRow("touch current float nearest 0.1 not capped")
        << 4 << 0.1f << 0.5f << 200.0f << 0U << row(touch, "0,100 mA", {}, {}, "< 0,50 mA") << "0,100";
    QTest::newRow("touch current capped below")
        << 4 << 0.09f << 0.5f << 200.0f << 0U << row(touch, " < 0,100 mA", {}, {}, "< 0,50 mA") << " < 0,100";
    QTest::newRow("touch current capped above")
        << 4 << 2.0f << 0.5f << 200.0f << 0U << row(touch, " > 2,000 mA", {}, {}, "< 0,50 mA") << " > 2,000";
    QTest::newRow("touch current keeps its limit per kW")
        << 4 << 0.3f << 0.5f << 200.0f << kLeakagePerKwClass << row(touch, "0,300 mA", {}, {}, "< 0,50 mA") << "0,300";
    QTest::newRow("alternative leakage narrow range")
        << 5 << 0.3f << 0.5f << 200.0f << 0U << row(alt, "0,300 mA", {}, {}, "< 0,50 mA") << "0,300";
    QTest::newRow("alternative leakage narrow range above")
        << 5 << 2.5f << 0.5f << 200.0f << 0U << row(alt, " > 2,000 mA", {}, {}, "< 0,50 mA") << " > 2,000";
    // NaN in value, limit and test current turns each of those fields into "---".
    QTest::newRow("resistance NaN") << 0 << kNaN << kNaN << kNaN << 0U << row(pe, "---", "---", {}, "---") << "---";
    QTest::newRow("insulation NaN") << 1 << kNaN << kNaN << kNaN << 0U << row(iso, "---", "---", {}, "---") << "---";
    // Infinity is not treated like NaN here: it is shown as capped above.
    QTest::newRow("touch current infinite") << 4 << std::numeric_limits<float>::infinity() << 0.5f << 0.0f << 0U
                                            << row(touch, " > 2,000 mA", {}, {}, "< 0,50 mA") << " > 2,000";
}

void tst_ProtocolGenerator::measurementStep()
{
    QFETCH(int, step);
    QFETCH(float, value);
    QFETCH(float, limit);
    QFETCH(float, additional);
    QFETCH(quint32, options);
    QFETCH(ProtocolRow, standard);
    QFETCH(QString, prcdValue);

    // The record's other fields stay zero, so only the one step bit set below can produce a row.
    TesterRecord record;
    record.set_options(options);
    record.set_value(0, value);
    record.set_value(1, limit);
    record.set_pe_test_current(additional);
    record.set_iso_test_voltage(additional);

    // Runs the standard layout first with the step bit in measurements.
    record.set_measurements(bit(step));
    QCOMPARE(generate(record), QList{firstMeasurement(standard)});

    ProtocolRow prcd = firstMeasurement(standard);
    prcd.PRMWERT = prcdValue;
    // Overwriting measurements with only the layout bit moves the step bit into measurements2 for
    // the PRCD run.
    record.set_measurements(kPrcdLayout);
    record.set_measurements2(bit(step));
    QCOMPARE(generate(record), QList{prcd});
}

void tst_ProtocolGenerator::stepsReadValuePairsInBitOrder()
{
    // Builds raw bytes: the measurements word is little-endian at offset 112, and the float values
    // follow four bytes apart from offset 124.
    QByteArray bytes(TesterRecord::Size, '\0');
    // Steps 0 and 4 are set, and each set bit takes the next (value, limit) pair. Step 4 therefore
    // reads 0.4/0.5, the second pair, rather than a pair at index 4.
    qToLittleEndian<quint32>(bit(0) | bit(4), bytes.data() + 112);
    const float floats[] = {0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint32>(std::bit_cast<quint32>(floats[i]), bytes.data() + 124 + 4 * i);
    const TesterRecord record = TesterRecord::fromBytes(bytes);

    const QList<ProtocolRow> rows = generate(record);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].PRMWERT, QStringLiteral("0,200 Ohm"));
    QCOMPARE(rows[0].PRGWERT, QStringLiteral("< 0,30 Ohm"));
    QCOMPARE(rows[1].PRMESS, QStringLiteral("Berührungsstrom"));
    QCOMPARE(rows[1].PRMWERT, QStringLiteral("0,400 mA"));
    QCOMPARE(rows[1].PRGWERT, QStringLiteral("< 0,50 mA"));
}

void tst_ProtocolGenerator::stepBitsWithoutMeasurementGiveNoRow_data()
{
    QTest::addColumn<quint32>("measurements");
    QTest::addColumn<quint32>("measurements2");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("nothing set") << 0U << 0U << QStringList{};
    // Bits 29 and 30 and the SELV/PELV bits 9 and 10 produce no rows. Bit 14 between them does not
    // either, so only bit 1 gives Isolationswiderstand.
    QTest::newRow("only mode bits") << (bit(29) | bit(30)) << 0U << QStringList{};
    QTest::newRow("SELV and PELV") << (bit(9) | bit(10)) << 0U << QStringList{};
    QTest::newRow("SELV between measurements")
        << (bit(1) | bit(9) | bit(10) | bit(14)) << 0U << QStringList{"Isolationswiderstand"};
    // In the PRCD layout, measurements2 bits 6, 8, 10 and 13 produce nothing, and step bits left
    // in measurements are ignored.
    QTest::newRow("PRCD layout unused bits") << kPrcdLayout << (bit(6) | bit(8) | bit(10) | bit(13)) << QStringList{};
    QTest::newRow("PRCD layout ignores measurements bits")
        << (kPrcdLayout | bit(0)) << bit(4) << QStringList{"Berührungsstrom"};
}

void tst_ProtocolGenerator::stepBitsWithoutMeasurementGiveNoRow()
{
    QFETCH(quint32, measurements);
    QFETCH(quint32, measurements2);
    QFETCH(QStringList, names);

    TesterRecord record;
    record.set_measurements(measurements);
    record.set_measurements2(measurements2);
    QCOMPARE(column(generate(record), &ProtocolRow::PRMESS), names);
}

void tst_ProtocolGenerator::visualInspection_data()
{
    QTest::addColumn<ResultTexts>("results");
    QTest::addColumn<QStringList>("expected");

    // ResultTexts holds the pass text, then the fail text. When both are empty, the fallback texts
    // "OK   " and "n. OK" are padded to the same width.
    QTest::newRow("database texts") << ResultTexts{"bestanden", "nicht bestanden"}
                                    << QStringList{"bestanden", "nicht bestanden", "bestanden", "nicht bestanden"};
    QTest::newRow("texts missing in the database") << ResultTexts{} << QStringList{"OK   ", "n. OK", "OK   ", "n. OK"};
}

void tst_ProtocolGenerator::visualInspection()
{
    QFETCH(ResultTexts, results);
    QFETCH(QStringList, expected);

    TesterRecord record;
    record.set_measurements2(kVisualInspection);
    // Option bits 24 to 27 hold the results of the four inspected items; with bits 24 and 26 set,
    // housing and markings pass while lead and other parts fail.
    record.set_options(bit(24) | bit(26));

    const QList<ProtocolRow> rows = generate(record, results);
    // Only the first row is captioned, item names are padded with blanks to a fixed width, and the
    // limit column stays empty.
    QCOMPARE(column(rows, &ProtocolRow::PSTEP), (QStringList{"Sichtkontrolle", "", "", ""}));
    QCOMPARE(column(rows, &ProtocolRow::PRMESS),
             (QStringList{"Gehäuse              ", "Anschlussleitung     ", "Aufschriften         ",
                          "sonst. Teile         "}));
    QCOMPARE(column(rows, &ProtocolRow::PRMWERT), expected);
    QCOMPARE(column(rows, &ProtocolRow::PRGWERT), QStringList(4));
}

void tst_ProtocolGenerator::groupCaptions_data()
{
    QTest::addColumn<quint32>("measurements");
    QTest::addColumn<quint32>("measurements2");
    QTest::addColumn<QStringList>("captions");

    const QStringList visual{"Sichtkontrolle", "", "", ""};
    const QStringList function{"Funktionstest", "", "", "", "", "", ""};
    const QStringList uncaptionedFunction(7);

    // The function test gets its caption "Funktionstest" only when measurement rows came before
    // it; alone, after only visual inspection, or after step bits that yield no row, it stays
    // uncaptioned.
    QTest::newRow("all groups") << (bit(0) | bit(1) | kFunctionTest) << kVisualInspection
                                << visual + QStringList{"Messergebnisse", ""} + function;
    QTest::newRow("function test only") << kFunctionTest << 0U << uncaptionedFunction;
    QTest::newRow("visual inspection and function test")
        << kFunctionTest << kVisualInspection << visual + uncaptionedFunction;
    QTest::newRow("step bits without measurement leave the function test uncaptioned")
        << (bit(9) | bit(10) | kFunctionTest) << 0U << uncaptionedFunction;
    QTest::newRow("PRCD type row opens the measurements")
        << (kPrcdLayout | kFunctionTest) << (kVisualInspection | bit(4))
        << visual + QStringList{"Messergebnisse", ""} + function;
    QTest::newRow("PRCD sub-test opens the measurements")
        << kPrcdLayout << kPrcdSequence << QStringList{"Messergebnisse", ""};
}

void tst_ProtocolGenerator::groupCaptions()
{
    QFETCH(quint32, measurements);
    QFETCH(quint32, measurements2);
    QFETCH(QStringList, captions);

    TesterRecord record;
    record.set_measurements(measurements);
    record.set_measurements2(measurements2);
    // Marks the first PRCD sub-test as passed, so the PRCD sequence case yields two rows: the
    // passed button row and the failed L test row.
    record.set_extra_flags(0x01);

    CollectingSink sink;
    generateProtocol(record, {}, sink);
    QCOMPARE(column(sink.rows, &ProtocolRow::PSTEP), captions);
    QList<int> expectedPositions;
    // Positions handed to the sink must run 1, 2, 3… across all groups with no gaps.
    for (int position = 1; position <= captions.size(); ++position)
        expectedPositions.append(position);
    QCOMPARE(sink.positions, expectedPositions);
}

void tst_ProtocolGenerator::functionTest()
{
    TesterRecord record;
    record.set_measurements(kFunctionTest);
    setFunctionTestValues(record);
    // Bytes taken before generation prove the generator does not write to the record.
    const QByteArray before = record.toBytes();

    const QList<ProtocolRow> rows = generate(record);
    QCOMPARE(column(rows, &ProtocolRow::PRMESS),
             (QStringList{"Netzspannung  ", "Strom  ", "Wirkleistung  ", "Scheinleistung  ", "Blindleistung  ",
                          "Leistungsfaktor  ", "Netzfrequenz  "}));
    // Voltage, power and frequency get one decimal and current two. 49.98 Hz becomes 50,0, and
    // 1.234 A becomes 1,23.
    QCOMPARE(column(rows, &ProtocolRow::PRMWERT),
             (QStringList{"230,0 V", "1,23 A", "250,0 W", "283,9 VA", "134,5 Var", "0,85 CAP.", "50,0 Hz"}));
    for (auto field : {&ProtocolRow::PRZUSATZ, &ProtocolRow::PRZUSATZ1, &ProtocolRow::PRGWERT})
        QCOMPARE(column(rows, field), QStringList(7));
    QCOMPARE(record.toBytes(), before);
}

void tst_ProtocolGenerator::powerFactor_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("expected");

    // A negative factor shows its magnitude with CAP. and a positive one IND. Exactly 1.0 has no
    // suffix, while 0.999, which rounds to 1,00, keeps IND.
    QTest::newRow("capacitive") << -0.85f << "0,85 CAP.";
    QTest::newRow("inductive") << 0.85f << "0,85 IND.";
    QTest::newRow("unity") << 1.0f << "1,00";
    QTest::newRow("just below unity") << 0.999f << "1,00 IND.";
    QTest::newRow("zero") << 0.0f << "0,00 IND.";
    QTest::newRow("NaN") << kNaN << "---";
}

void tst_ProtocolGenerator::powerFactor()
{
    QFETCH(float, factor);
    QFETCH(QString, expected);

    TesterRecord record;
    record.set_measurements(kFunctionTest);
    setFunctionTestValues(record);
    record.set_aux_value(5, factor);
    const QByteArray before = record.toBytes();

    const QList<ProtocolRow> rows = generate(record);
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows[5].PRMWERT, expected);
    QCOMPARE(record.toBytes(), before);
}

void tst_ProtocolGenerator::prcdType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    // The type sits in option bits 17 and 18; value 3 gives a row with an empty name.
    QTest::newRow("two-pole") << 0 << "PRCD Typ 2 - polig";
    QTest::newRow("three-pole") << 1 << "PRCD Typ 3 - polig";
    QTest::newRow("S") << 2 << "PRCD Typ S";
    QTest::newRow("none") << 3 << "";
}

void tst_ProtocolGenerator::prcdType()
{
    QFETCH(int, type);
    QFETCH(QString, name);

    TesterRecord record;
    record.set_measurements(kPrcdLayout);
    record.set_measurements2(kVisualInspection | kPrcdTypeStep | bit(0));
    // Bits 24 to 27 make all four visual items pass, so the first four rows are the inspection and
    // rows 4 and 5 are the measurement and the type row.
    record.set_options(quint32(type) << 17 | bit(24) | bit(25) | bit(26) | bit(27));
    record.set_value(0, 0.2f);
    record.set_value(1, 0.3f);

    const QList<ProtocolRow> rows = generate(record, {"i.O.", "n.i.O."});
    QCOMPARE(rows.size(), 4 + 2);
    // In the PRCD layout the measured value drops its unit while the limit keeps "Ohm".
    QCOMPARE(rows[4], firstMeasurement(row("Schutzleiterwiderstand", "0,200", {}, {}, "< 0,30 Ohm")));
    QCOMPARE(rows[5], row(name, {}));
}

void tst_ProtocolGenerator::prcdSubTests_data()
{
    QTest::addColumn<quint32>("extraFlags");
    QTest::addColumn<quint32>("options");
    QTest::addColumn<QList<ProtocolRow>>("expected");

    // Timed sub-tests put the time in PRMWERT, the limit in PRZUSATZ1 and the unit in PRGWERT. The
    // ramp row shows the trip current with its time in PRZUSATZ.
    const ProtocolRow button = row("Taste TEST", "OK   ");
    const ProtocolRow lTest = row("L - TEST", "OK   ");
    const ProtocolRow nTest = row("N - TEST", "OK   ");
    const ProtocolRow half = row("PRCD TEST IN/2", "150,5", {}, "> 300", "ms");
    const ProtocolRow rated = row("PRCD TEST IN", "25,3", {}, "< 300", "ms");
    const ProtocolRow fiveTimes = row("PRCD TEST 5IN", "12,0", {}, "< 70", "ms");
    const ProtocolRow ramp30 = row("PRCD TEST RAMPE", "22,5", "18,2 ms", "< 30", "mA");
    ProtocolRow ramp10 = ramp30;
    ramp10.PRZUSATZ1 = QStringLiteral("< 10");

    // Extra-flag bits 0 to 6 mark passed sub-tests in sequence order. Output stops at the first
    // clear bit, whose row reads "n. OK". With 0xFFFFFF83, bit 2 is clear, so N - TEST fails and
    // all higher bits are never reached.
    QTest::newRow("all passed") << 0x7FU << 0U << QList{button, lTest, nTest, half, rated, fiveTimes, ramp30};
    // Either option bit 19 or bit 20 lowers the ramp limit from "< 30" to "< 10".
    QTest::newRow("ramp limit bit 19") << 0x7FU << bit(19)
                                       << QList{button, lTest, nTest, half, rated, fiveTimes, ramp10};
    QTest::newRow("ramp limit bit 20") << 0x7FU << bit(20)
                                       << QList{button, lTest, nTest, half, rated, fiveTimes, ramp10};
    QTest::newRow("L test failed") << 0x01U << 0U << QList{button, row("L - TEST", "n. OK")};
    QTest::newRow("rated current failed")
        << 0x0FU << 0U << QList{button, lTest, nTest, half, row("PRCD TEST IN", "n. OK")};
    QTest::newRow("ramp failed") << 0x3FU << 0U
                                 << QList{
                                        button, lTest, nTest, half, rated, fiveTimes, row("PRCD TEST RAMPE", "n. OK")};
    QTest::newRow("no result bit") << 0x00U << 0U << QList{row("Taste TEST", "n. OK")};
    QTest::newRow("bits above the sequence ignored")
        << 0xFFFFFF83U << 0U << QList{button, lTest, row("N - TEST", "n. OK")};
}

void tst_ProtocolGenerator::prcdSubTests()
{
    QFETCH(quint32, extraFlags);
    QFETCH(quint32, options);
    QFETCH(QList<ProtocolRow>, expected);

    TesterRecord record;
    record.set_measurements(kPrcdLayout);
    record.set_measurements2(kPrcdSequence);
    record.set_options(options);
    record.set_extra_flags(extraFlags);
    // Aux values map in order to IN/2, IN, 5IN, ramp current and ramp time, as the expected rows
    // show.
    const float aux[] = {150.5f, 25.3f, 12.0f, 22.5f, 18.2f};
    for (int i = 0; i < 5; ++i)
        record.set_aux_value(i, aux[i]);

    // Every case starts with the button row, so the measurement caption always belongs to the
    // first expected row.
    expected.first().PSTEP = QStringLiteral("Messergebnisse");
    QCOMPARE(generate(record), expected);
}

void tst_ProtocolGenerator::truncatedRecordGivesReadableRows_data()
{
    QTest::addColumn<int>("length");

    // Cut before the step words (every bit set: PRCD layout, all sub-tests passed), inside them,
    // inside the values, after the values, inside the PRCD floats and before the PRCD result word;
    // the rest of the record reads as 0xFF.
    for (int length : {112, 114, 118, 120, 130, 150, 174, 190, 210, kExtraFlagsOffset})
        QTest::addRow("%d bytes", length) << length;
}

void tst_ProtocolGenerator::truncatedRecordGivesReadableRows()
{
    QFETCH(int, length);

    TesterRecord full;
    // The record combines visual inspection, three measurement steps and the function test, so
    // truncation can cut into each part; every value is 0.5.
    full.set_measurements(bit(0) | bit(1) | bit(4) | kFunctionTest);
    full.set_measurements2(kVisualInspection);
    for (int i = 0; i < TesterRecord::ValueCount; ++i)
        full.set_value(i, 0.5f);
    setFunctionTestValues(full);
    // Padding with 0xFF turns every missing float into NaN and every missing bit word into all
    // ones.
    QByteArray bytes = full.toBytes().left(length);
    bytes.append(TesterRecord::Size - length, '\xFF');
    const TesterRecord record = TesterRecord::fromBytes(bytes);

    const QList<ProtocolRow> rows = generate(record, {"OK", "nicht OK"});
    QVERIFY(!rows.isEmpty());
    for (const ProtocolRow& r : rows) {
        for (const QString& text : {r.PSTEP, r.PRMESS, r.PRMWERT, r.PRZUSATZ, r.PRZUSATZ1, r.PRGWERT}) {
            // No field may leak "nan" or "inf", and every field must round-trip through CP1252
            // encoding unchanged.
            QVERIFY2(!text.contains(u"nan", Qt::CaseInsensitive) && !text.contains(u"inf", Qt::CaseInsensitive),
                     qPrintable(text));
            QCOMPARE(cp1252::decode(cp1252::encode(text)), text);
        }
    }
    // The record must still hold exactly the padded bytes it was read from.
    QCOMPARE(record.toBytes(), bytes);
}

QTEST_GUILESS_MAIN(tst_ProtocolGenerator)
#include "tst_protocolgenerator.moc"
