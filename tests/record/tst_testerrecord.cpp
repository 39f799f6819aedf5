/*
 * Tests the 256-byte tester record and the code that reads it. They check how the first four bytes
 * pick a data format and record length, how many records a file size announces, and which byte
 * offsets each text, word and float field uses. Tables of fields with member pointers let one test
 * body run over every field, checking that each setter writes only its own bytes, lowest byte
 * first. Further tests decode the packed test date and the option, measurement and extra-flag
 * bits. They also read records by index from a file cut short, whose missing bytes come back as
 * 0xFF.
 */
#include "record/DataFormat.h"
#include "record/TesterRecord.h"
#include "record/TesterRecordReader.h"
#include "support/DatFileBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {
// One text field: its byte offset and width in the record, with getter and setter as member
// pointers so a test can loop over all fields.
struct TextField
{
    const char* name;
    int offset;
    int width;
    QString (TesterRecord::*get)() const;
    void (TesterRecord::*set)(const QString&);
};

// Fields follow each other: pid 4..23, device_name 24..43, the date word at 44, then tester,
// customer and the 24-byte serial ending at byte 111.
constexpr std::array<TextField, 5> kTextFields{{
    {"pid", 4, 20, &TesterRecord::pid, &TesterRecord::set_pid},
    {"device_name", 24, 20, &TesterRecord::device_name, &TesterRecord::set_device_name},
    {"tester", 48, 20, &TesterRecord::tester, &TesterRecord::set_tester},
    {"customer", 68, 20, &TesterRecord::customer, &TesterRecord::set_customer},
    {"instrument_serial", 88, 24, &TesterRecord::instrument_serial, &TesterRecord::set_instrument_serial},
}};

struct WordField
{
    const char* name;
    int offset;
    quint32 (TesterRecord::*get)() const;
    void (TesterRecord::*set)(quint32);
};

// Each word is four bytes; the date word lies between device_name and tester, and measurements,
// options and measurements2 follow the serial.
constexpr std::array<WordField, 6> kWordFields{{
    {"version", 0, &TesterRecord::version, &TesterRecord::set_version},
    {"test_date", 44, &TesterRecord::test_date, &TesterRecord::set_test_date},
    {"measurements", 112, &TesterRecord::measurements, &TesterRecord::set_measurements},
    {"options", 116, &TesterRecord::options, &TesterRecord::set_options},
    {"measurements2", 120, &TesterRecord::measurements2, &TesterRecord::set_measurements2},
    {"extra_flags", 228, &TesterRecord::extra_flags, &TesterRecord::set_extra_flags},
}};

// Indexed floats (values, aux_values) and the two single ones share one accessor shape.
struct FloatField
{
    QString name;
    int offset;
    std::function<float(const TesterRecord&)> get;
    std::function<void(TesterRecord&, float)> set;
};

// value i lies at 124 + 4 i and aux_value i at 180 + 4 i; pe_test_current and iso_test_voltage sit
// between them at 172 and 176.
std::vector<FloatField> floatFields()
{
    std::vector<FloatField> fields;
    for (int i = 0; i < TesterRecord::ValueCount; ++i)
        fields.push_back({QStringLiteral("value %1").arg(i), 124 + 4 * i,
                          [i](const TesterRecord& r) { return r.value(i); },
                          [i](TesterRecord& r, float v) { r.set_value(i, v); }});
    // Plain member-function pointers convert to the std::function members, as std::function takes
    // any callable with a matching call signature.
    fields.push_back({"pe_test_current", 172, &TesterRecord::pe_test_current, &TesterRecord::set_pe_test_current});
    fields.push_back({"iso_test_voltage", 176, &TesterRecord::iso_test_voltage, &TesterRecord::set_iso_test_voltage});
    for (int i = 0; i < TesterRecord::AuxValueCount; ++i)
        fields.push_back({QStringLiteral("aux_value %1").arg(i), 180 + 4 * i,
                          [i](const TesterRecord& r) { return r.aux_value(i); },
                          [i](TesterRecord& r, float v) { r.set_aux_value(i, v); }});
    return fields;
}

/// Every byte except those in [offset, offset + width) is still zero.
bool onlyFieldWritten(const QByteArray& bytes, int offset, int width)
{
    // Removes the field and counts NULs in what is left, e.g. a 4-byte word in a 256-byte record
    // leaves 252 bytes that must all be zero.
    QByteArray rest = bytes;
    rest.remove(offset, width);
    return rest.count('\0') == rest.size();
}

TesterRecord sampleRecord(const QString& pid)
{
    TesterRecord r;
    // Stored lowest byte first, this version puts 7 in byte 3, which makes detectDataFormat see
    // format 5.
    r.set_version(0x07000102);
    r.set_pid(pid);
    r.set_device_name("BOHRMASCHINE");
    r.set_test_date(0x04650000);
    r.set_tester("3");
    r.set_customer("1001");
    r.set_instrument_serial("SN-4711");
    r.set_measurements(0x3);
    // Bit 31 marks passed and bits 24..27 mark all four visual items passed, as optionBits shows
    // for the same value.
    r.set_options(0x8F000000);
    r.set_value(0, 0.12f);
    r.set_value(1, 0.3f);
    return r;
}
}

class tst_TesterRecord : public QObject
{
    Q_OBJECT

private slots:
    void recognisesDataFormat_data();
    void recognisesDataFormat();
    void announcedRecordCount_data();
    void announcedRecordCount();

    void textFieldDecoding_data();
    void textFieldDecoding();
    void textSetterCutsAndClearsField();
    void wordRoundTrip_data();
    void wordRoundTrip();
    void floatRoundTrip_data();
    void floatRoundTrip();
    void indexOutsideArrays();
    void fromBytesPadsAndCuts();

    void testDate_data();
    void testDate();
    void optionBits_data();
    void optionBits();
    void layoutSelectsStepWord();

    void readRecordsOfCutOffFile();
    void readFailsOnUnreadableDevice();
};

void tst_TesterRecord::recognisesDataFormat_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("recordLength");

    // A leading 0xFF decides alone: format 1 with 242-byte records, whatever follows, even with a
    // single byte.
    QTest::newRow("FF first, byte 3 = 7") << QByteArray("\xFF\x00\x00\x07", 4) << 1 << 242;
    QTest::newRow("FF first, byte 3 = 5") << QByteArray("\xFF\x02\x00\x05", 4) << 1 << 242;
    QTest::newRow("FF first, byte 3 = 8") << QByteArray("\xFF\x00\x00\x08", 4) << 1 << 242;
    QTest::newRow("FF alone") << QByteArray("\xFF", 1) << 1 << 242;
    // Otherwise byte 3 decides: 7 gives format 5 and 6 gives format 4, while 5 needs the whole
    // word.
    QTest::newRow("byte 3 = 7") << QByteArray("\x02\x01\x00\x07", 4) << 5 << 256;
    QTest::newRow("byte 3 = 6") << QByteArray("\x00\x00\x00\x06", 4) << 4 << 256;
    // With byte 3 = 5 the little-endian word is compared as a number: up to 0x05000207 is format
    // 2, above it format 3, so 0x05010000 is format 3 although its low bytes are smaller.
    QTest::newRow("05000207 is the last of format 2") << QByteArray("\x07\x02\x00\x05", 4) << 2 << 256;
    QTest::newRow("05000208") << QByteArray("\x08\x02\x00\x05", 4) << 3 << 256;
    QTest::newRow("05010000, low bytes smaller") << QByteArray("\x00\x00\x01\x05", 4) << 3 << 256;
    QTest::newRow("05000000") << QByteArray("\x00\x00\x00\x05", 4) << 2 << 256;
    // Byte 3 = 8, all zero, or fewer than four bytes give format 0 with 171-byte records.
    QTest::newRow("byte 3 = 8") << QByteArray("\x00\x00\x00\x08", 4) << 0 << 171;
    QTest::newRow("all zero") << QByteArray(4, '\0') << 0 << 171;
    QTest::newRow("empty") << QByteArray() << 0 << 171;
    QTest::newRow("3 bytes, 7 in byte 2") << QByteArray("\x00\x00\x07", 3) << 0 << 171;
    // Only three bytes: the 5 in byte 2 is not taken as the version's high byte.
    QTest::newRow("3 bytes, 5 in byte 2") << QByteArray("\x07\x02\x05", 3) << 0 << 171;
    QByteArray record = sampleRecord("X").toBytes();
    QTest::newRow("whole record") << record << 5 << 256;
    record[3] = 6;
    record[4] = char(0xFF); // bytes beyond 3 never count
    QTest::newRow("whole record, byte 3 = 6") << record << 4 << 256;
}

void tst_TesterRecord::recognisesDataFormat()
{
    QFETCH(QByteArray, head);
    QFETCH(int, code);
    QFETCH(int, recordLength);

    // An exact-size heap copy: QByteArray's hidden terminator would hide a read past the end
    // from AddressSanitizer.
    auto exact = std::make_unique<char[]>(std::max<qsizetype>(head.size(), 1));
    std::memcpy(exact.get(), head.constData(), head.size());
    // The view keeps the true length, so a zero-length head still points at one allocated byte.
    const DataFormat format = detectDataFormat(QByteArrayView(exact.get(), head.size()));

    QCOMPARE(format.code, code);
    QCOMPARE(format.recordLength, recordLength);
    // Only format 5 counts as importable.
    QCOMPARE(format.isImportable(), code == 5);
}

void tst_TesterRecord::announcedRecordCount_data()
{
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("count");

    // Count = file size / record length, rounded down: 600 / 256 = 2, 512 / 256 = 2, and 0 gives
    // 0.
    QTest::newRow("format 5, 600 bytes") << qint64(600) << 5 << qint64(2);
    QTest::newRow("format 5, exact") << qint64(512) << 5 << qint64(2);
    QTest::newRow("format 5, empty") << qint64(0) << 5 << qint64(0);
    // 486 / 242 = 2; subtracting a 244-byte header first would give 1.
    QTest::newRow("format 1, header not subtracted") << qint64(244 + 242) << 1 << qint64(2);
    // 342 / 171 = 2.
    QTest::newRow("format 0") << qint64(342) << 0 << qint64(2);
}

void tst_TesterRecord::announcedRecordCount()
{
    QFETCH(qint64, fileSize);
    QFETCH(int, code);
    QFETCH(qint64, count);

    // Builds a head per code: 0xFF first for format 1, otherwise byte 3 = 7 for format 5 and 8 for
    // format 0.
    const QByteArray versionOfCode
        = code == 1 ? QByteArray("\xFF\0\0\0", 4) : QByteArray("\0\0\0", 3) + char(code == 5 ? 7 : 8);
    const DataFormat format = detectDataFormat(versionOfCode);
    QCOMPARE(format.code, code);
    QCOMPARE(AnnouncedRecordCount(fileSize, format), count);
}

void tst_TesterRecord::textFieldDecoding_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("text");

    for (int f = 0; f < int(kTextFields.size()); ++f) {
        const TextField& field = kTextFields[f];
        // A full-width field without NUL checks that decoding stops at the width instead of
        // running into the next field.
        const QByteArray full(field.width, 'A');
        QTest::addRow("%s: full width, no NUL", field.name) << f << full << QString(field.width, 'A');
        QTest::addRow("%s: empty", field.name) << f << QByteArray() << QString();
    }
    // The field after pid starts with a letter, so a missing stop at the width would show.
    QTest::newRow("pid: stops at NUL") << 0 << QByteArray("AB\0CD", 5) << QStringLiteral("AB");
    // Bytes above 0x7F decode as Windows-1252, where 0x80 is the euro sign.
    QTest::newRow("device_name: Windows-1252")
        << 1 << QByteArray("K\xFChlger\xE4t \xC4\xD6\xDC\xDF \x80", 16) << QStringLiteral("Kühlgerät ÄÖÜß €");
    QTest::newRow("tester: short name") << 2 << QByteArray("M\xFCller") << QStringLiteral("Müller");
}

void tst_TesterRecord::textFieldDecoding()
{
    QFETCH(int, field);
    QFETCH(QByteArray, raw);
    QFETCH(QString, text);

    const TextField& f = kTextFields[field];
    QByteArray bytes(TesterRecord::Size, 'Z'); // neighbours full of text, no NUL anywhere
    // Clears the field, then writes raw at its start, so a shorter raw leaves NULs after it.
    bytes.replace(f.offset, f.width, QByteArray(f.width, '\0'));
    bytes.replace(f.offset, raw.size(), raw);
    const TesterRecord record = TesterRecord::fromBytes(bytes);

    QCOMPARE((record.*f.get)(), text);
}

void tst_TesterRecord::textSetterCutsAndClearsField()
{
    for (const TextField& f : kTextFields) {
        TesterRecord record;
        (record.*f.set)(QString(40, QChar(0x00C4))); // 'Ä', one byte in Windows-1252
        // Forty characters are cut to the field width, one byte each.
        QCOMPARE((record.*f.get)(), QString(f.width, QChar(0x00C4)));
        QVERIFY2(onlyFieldWritten(record.toBytes(), f.offset, f.width), f.name);

        (record.*f.set)(QStringLiteral("Öl"));
        QCOMPARE((record.*f.get)(), QStringLiteral("Öl"));
        // The shorter text leaves the rest of the field NUL-filled, so no Ä from before remains.
        QCOMPARE(record.toBytes().mid(f.offset, f.width), QByteArray("\xD6l", 2) + QByteArray(f.width - 2, '\0'));
    }
}

void tst_TesterRecord::wordRoundTrip_data()
{
    QTest::addColumn<int>("field");
    for (int f = 0; f < int(kWordFields.size()); ++f)
        QTest::newRow(kWordFields[f].name) << f;
}

void tst_TesterRecord::wordRoundTrip()
{
    QFETCH(int, field);
    const WordField& f = kWordFields[field];

    TesterRecord record;
    (record.*f.set)(0x87654321);
    // 0x87654321 has four different bytes, so a wrong byte order shows in the comparison below.
    QCOMPARE((record.*f.get)(), quint32(0x87654321));
    const QByteArray bytes = record.toBytes();
    // Lowest byte first: 0x21, 0x43, 0x65, 0x87.
    QCOMPARE(bytes.mid(f.offset, 4), QByteArray("\x21\x43\x65\x87"));
    QVERIFY(onlyFieldWritten(bytes, f.offset, 4));
    // fromBytes reads the same value back from the raw bytes.
    QCOMPARE((TesterRecord::fromBytes(bytes).*f.get)(), quint32(0x87654321));
}

void tst_TesterRecord::floatRoundTrip_data()
{
    QTest::addColumn<int>("field");
    const auto fields = floatFields();
    for (int f = 0; f < int(fields.size()); ++f)
        QTest::newRow(qPrintable(fields[f].name)) << f;
}

void tst_TesterRecord::floatRoundTrip()
{
    QFETCH(int, field);
    const FloatField f = floatFields()[field];

    TesterRecord record;
    f.set(record, -1.5f); // 0xBFC00000
    QCOMPARE(f.get(record), -1.5f);
    const QByteArray bytes = record.toBytes();
    // The pattern 0xBFC00000 stored lowest byte first.
    QCOMPARE(bytes.mid(f.offset, 4), QByteArray("\x00\x00\xC0\xBF", 4));
    QVERIFY(onlyFieldWritten(bytes, f.offset, 4));
    // floatAt reads by byte offset and agrees with the named getter.
    QCOMPARE(record.floatAt(f.offset), -1.5f);
}

void tst_TesterRecord::indexOutsideArrays()
{
    TesterRecord record;
    // Setters ignore indices outside 0..count-1, so every byte stays zero.
    record.set_value(-1, 1.0f);
    record.set_value(TesterRecord::ValueCount, 1.0f);
    record.set_aux_value(-1, 1.0f);
    record.set_aux_value(TesterRecord::AuxValueCount, 1.0f);
    QCOMPARE(record.toBytes(), TesterRecord().toBytes());

    record.set_pe_test_current(10.0f); // the float right after values[11]
    // A non-zero float now follows the last value, so reading index ValueCount as if in range
    // would give 10; out-of-range reads give NaN instead.
    QVERIFY(qIsNaN(record.value(TesterRecord::ValueCount)));
    QVERIFY(qIsNaN(record.value(-1)));
    QVERIFY(qIsNaN(record.aux_value(TesterRecord::AuxValueCount)));
    // Offset 253 would need bytes up to 256, past the end; 252 is the last offset whose four bytes
    // fit.
    QVERIFY(qIsNaN(record.floatAt(253)));
    QVERIFY(qIsNaN(record.floatAt(-4)));
    QCOMPARE(record.floatAt(252), 0.0f);
}

void tst_TesterRecord::fromBytesPadsAndCuts()
{
    const TesterRecord shortRecord = TesterRecord::fromBytes(QByteArray("\x01\x02", 2));
    // 2 bytes in, 254 zero bytes added: the record is always 256 bytes.
    QCOMPARE(shortRecord.toBytes(), QByteArray("\x01\x02", 2) + QByteArray(254, '\0'));

    QByteArray longInput(300, char(0xAB));
    const TesterRecord longRecord = TesterRecord::fromBytes(longInput);
    // Input longer than 256 bytes is cut to 256.
    QCOMPARE(longRecord.toBytes(), QByteArray(256, char(0xAB)));
}

void tst_TesterRecord::testDate_data()
{
    QTest::addColumn<quint32>("packed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    // Day in bits 16..20, month in 21..24, year in 25..30 counted from 2014: 0x04650000 >> 16 is
    // 1125, day 1125 & 31 = 5, month (1125 >> 5) & 15 = 3, year 2014 + (1125 >> 9) = 2016.
    QTest::newRow("5 March 2016") << quint32(0x04650000) << QStringLiteral(" 5. 3.2016") << QDate(2016, 3, 5);
    // Bit 31 and the low 16 bits are ignored: (0x8465FFFF >> 25) & 63 is still 2, so the year is
    // 2016.
    QTest::newRow("uninterpreted bits ignored")
        << quint32(0x8465FFFF) << QStringLiteral(" 5. 3.2016") << QDate(2016, 3, 5);
    // Every field at its maximum; year 63 gives 2077.
    const quint32 latest = (31U << 16) | (12U << 21) | (63U << 25);
    QTest::newRow("31.12.2077") << latest << QStringLiteral("31.12.2077") << QDate(2077, 12, 31);
    // The text is still formatted, day and month right-aligned in two places, but the QDate is
    // invalid.
    QTest::newRow("zero: no date") << quint32(0) << QStringLiteral(" 0. 0.2014") << QDate();
    const quint32 feb31 = (31U << 16) | (2U << 21) | (10U << 25);
    // An impossible day still gives text but no date.
    QTest::newRow("31 February: no date") << feb31 << QStringLiteral("31. 2.2024") << QDate();
}

void tst_TesterRecord::testDate()
{
    QFETCH(quint32, packed);
    QFETCH(QString, text);
    QFETCH(QDate, date);

    QCOMPARE(formatTestDate(packed), text);
    QCOMPARE(testDateOf(packed), date);
    QCOMPARE(testDateOf(packed).isValid(), date.isValid());
}

void tst_TesterRecord::optionBits_data()
{
    QTest::addColumn<quint32>("options");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("protectionClass");
    QTest::addColumn<bool>("differential");
    QTest::addColumn<bool>("heating");
    QTest::addColumn<int>("visualPassedMask");
    QTest::addColumn<int>("prcdType");
    QTest::addColumn<bool>("ramp10mA");
    QTest::addColumn<int>("carried");

    // Bit 31 marks passed; bits 3..4 give the standard, as in 0x00009310, where bit 4 alone gives
    // 2.
    QTest::newRow("passed, SK I, VDE, direct")
        << 0x80000000U << true << 0 << 0 << false << false << 0 << 0 << false << 0;
    QTest::newRow("all clear: failed") << 0x0U << false << 0 << 0 << false << false << 0 << 0 << false << 0;
    QTest::newRow("NEN, SK Ie with heating, differential")
        << 0x00009310U << false << 2 << 3 << true << true << 0 << 0 << false << 0;
    QTest::newRow("ÖVE, SK III, carried bits")
        << 0x000002E8U << false << 1 << 2 << false << false << 0 << 0 << false << 7;
    // Visual item n is bit 24 + n: 0x05000000 sets bits 24 and 26, items 0 and 2.
    QTest::newRow("visual items 0 and 2")
        << 0x05000000U << false << 0 << 0 << false << false << 0b0101 << 0 << false << 0;
    QTest::newRow("visual items all") << 0x8F000000U << true << 0 << 0 << false << false << 0b1111 << 0 << false << 0;
    // prcdType reads bits 17..18: 0x000C0000 has bit 18 only (2), 0x00160000 bits 17 and 18 (3);
    // bit 19 or bit 20 sets the 10 mA ramp.
    QTest::newRow("PRCD S, ramp bit 19") << 0x000C0000U << false << 0 << 0 << false << false << 0 << 2 << true << 0;
    QTest::newRow("PRCD none, ramp bit 20") << 0x00160000U << false << 0 << 0 << false << false << 0 << 3 << true << 0;
}

void tst_TesterRecord::optionBits()
{
    QFETCH(quint32, options);
    QFETCH(bool, passed);
    QFETCH(int, standard);
    QFETCH(int, protectionClass);
    QFETCH(bool, differential);
    QFETCH(bool, heating);
    QFETCH(int, visualPassedMask);
    QFETCH(int, prcdType);
    QFETCH(bool, ramp10mA);
    QFETCH(int, carried);

    TesterRecord record;
    record.set_options(options);
    QCOMPARE(record.passed(), passed);
    QCOMPARE(record.testStandard(), standard);
    QCOMPARE(record.protectionClass(), protectionClass);
    QCOMPARE(record.isDifferentialMethod(), differential);
    QCOMPARE(record.hasHeatingElements(), heating);
    // Each of the VisualItemCount items is checked against its own bit of the mask.
    for (int item = 0; item < TesterRecord::VisualItemCount; ++item)
        QCOMPARE(record.visualItemPassed(item), bool(visualPassedMask & (1 << item)));
    QCOMPARE(record.prcdType(), prcdType);
    QCOMPARE(record.isPrcdRampLimit10mA(), ramp10mA);
    QCOMPARE(record.carriedOptionBits(), carried);
}

void tst_TesterRecord::layoutSelectsStepWord()
{
    TesterRecord record;
    record.set_measurements(0x60008003); // PE, insulation, function test, automatic, expert
    record.set_measurements2(0x00004201);
    // Without bit 13 in measurements the layout is not PRCD, and the step word is measurements
    // itself.
    QVERIFY(!record.isPrcdLayout());
    QCOMPARE(record.stepWord(), quint32(0x60008003));
    QVERIFY(record.hasFunctionTest());
    QVERIFY(record.isAutomaticSequence());
    QVERIFY(record.isExpertMode());
    QVERIFY(record.measurementBit(1));
    QVERIFY(!record.measurementBit(2));
    // Bit 32 lies outside the word and reads as unset.
    QVERIFY(!record.measurementBit(32));
    QVERIFY(record.hasVisualInspection());

    // Bit 13 (0x2000) selects the PRCD layout, whose step word is measurements2.
    record.set_measurements(0x00002000);
    QVERIFY(record.isPrcdLayout());
    QCOMPARE(record.stepWord(), quint32(0x00004201));

    record.set_extra_flags(0x45); // TEST button, N test, ramp
    // 0x45 sets bits 0, 2 and 6, so sub-tests 0, 2 and 6 pass and 1 and 7 do not.
    QVERIFY(record.prcdSubTestPassed(0));
    QVERIFY(!record.prcdSubTestPassed(1));
    QVERIFY(record.prcdSubTestPassed(2));
    QVERIFY(record.prcdSubTestPassed(6));
    QVERIFY(!record.prcdSubTestPassed(7));
}

void tst_TesterRecord::readRecordsOfCutOffFile()
{
    const TesterRecord first = sampleRecord("EINS");
    const TesterRecord second = sampleRecord("ZWEI");
    const QByteArray third = sampleRecord("DREI").toBytes();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("PRUEF.DAT");
    // Two whole records and 88 bytes of a third: 2 × 256 + 88 = 600 bytes, with no header before
    // the records.
    QVERIFY(DatFileBuilder().add({first, second}).addBytes(third.first(88)).writeTo(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(600));
    const DataFormat format = detectDataFormat(file.peek(256));
    QCOMPARE(format.code, 5);
    // The cut third record is not counted: 600 / 256 = 2.
    QCOMPARE(AnnouncedRecordCount(file.size(), format), qint64(2));

    // Read out of order: each read must position itself.
    const auto record2 = readTesterRecord(file, 2);
    const auto record0 = readTesterRecord(file, 0);
    const auto record1 = readTesterRecord(file, 1);
    QVERIFY(record0 && record1 && record2);
    QCOMPARE(record0->toBytes(), first.toBytes());
    QCOMPARE(record1->toBytes(), second.toBytes());
    // The missing 168 bytes of the third record read as 0xFF.
    QCOMPARE(record2->toBytes(), third.first(88) + QByteArray(168, char(0xFF)));
    // The 88 bytes kept reach the end of customer, so pid is intact.
    QCOMPARE(record2->pid(), QStringLiteral("DREI"));
    // instrument_serial starts at byte 88 and is all 0xFF, which decodes to U+00FF in each of its
    // 24 places.
    QCOMPARE(record2->instrument_serial(), QString(24, QChar(0x00FF))); // filler, no NUL

    // An index wholly past the file's end still yields a record, all 0xFF.
    const auto beyond = readTesterRecord(file, 3);
    QVERIFY(beyond);
    QCOMPARE(beyond->toBytes(), QByteArray(256, char(0xFF)));
}

void tst_TesterRecord::readFailsOnUnreadableDevice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("PRUEF.DAT");
    QVERIFY(DatFileBuilder().add(sampleRecord("EINS")).writeTo(path));

    QFile file(path);
    // An unopened file gives no record.
    QVERIFY(!readTesterRecord(file, 0)); // not open
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A negative index gives no record either, even on an open file.
    QVERIFY(!readTesterRecord(file, -1));
    QVERIFY(readTesterRecord(file, 0));
}

QTEST_GUILESS_MAIN(tst_TesterRecord)
#include "tst_testerrecord.moc"
