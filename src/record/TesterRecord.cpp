/*
 * Holds one tester record as a fixed-size byte image and reads and writes its fields at fixed
 * offsets. Words are little-endian, floats are those words bit-cast, and texts are Windows-1252
 * runs ended by a NUL or their width. Flag accessors pick bits out of the measurements,
 * measurements2, options and extra_flags words, and the free functions unpack the date word.
 * fromBytes and toBytes move whole images in and out.
 */
#include "record/TesterRecord.h"

#include "text/Cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {
namespace offset {
constexpr int version = 0;
constexpr int pid = 4;
constexpr int device_name = 24;
constexpr int test_date = 44;
constexpr int tester = 48;
constexpr int customer = 68;
constexpr int instrument_serial = 88;
constexpr int measurements = 112;
constexpr int options = 116;
constexpr int measurements2 = 120;
constexpr int values = 124;
constexpr int pe_test_current = 172;
constexpr int iso_test_voltage = 176;
constexpr int aux_values = 180;
constexpr int extra_flags = 228;
}

// The widths fit the offset gaps. The pid at 4 plus 20 bytes reaches device_name at 24, and the
// serial at 88 plus 24 bytes reaches measurements at 112.
constexpr int kShortTextWidth = 20;
constexpr int kSerialWidth = 24;

constexpr bool bit(quint32 word, int n)
{
    // A bit number outside 0 to 31 gives false instead of shifting by an invalid amount.
    return n >= 0 && n < 32 && (word >> n) & 1U;
}

constexpr int bits(quint32 word, int first, int count)
{
    // Takes count bits starting at first; count must stay below 32. Example: options 0x18 has bits
    // 3 and 4 set, so bits(0x18, 3, 2) is 3.
    return static_cast<int>((word >> first) & ((1U << count) - 1));
}

constexpr bool isFloatOffset(int offset)
{
    // True only when all four bytes of the float lie inside the record.
    return offset >= 0 && offset <= TesterRecord::Size - 4;
}
}

TesterRecord::TesterRecord() = default;

TesterRecord TesterRecord::fromBytes(QByteArrayView bytes)
{
    TesterRecord record;
    // An empty view may have no data at all, which memcpy must not be given.
    const auto n = std::min<qsizetype>(bytes.size(), Size);
    if (n > 0)
        std::memcpy(record.m_bytes.data(), bytes.data(), static_cast<std::size_t>(n));
    return record;
}

QByteArray TesterRecord::toBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), Size);
}

quint32 TesterRecord::wordAt(int offset) const
{
    // The byte order is fixed whatever the host's is, so a record moves between machines
    // unchanged.
    return qFromLittleEndian<quint32>(m_bytes.data() + offset);
}

void TesterRecord::setWordAt(int offset, quint32 v)
{
    qToLittleEndian(v, m_bytes.data() + offset);
}

float TesterRecord::floatAt(int offset) const
{
    if (!isFloatOffset(offset))
        return std::numeric_limits<float>::quiet_NaN();
    return std::bit_cast<float>(wordAt(offset));
}

void TesterRecord::setFloatAt(int offset, float v)
{
    setWordAt(offset, std::bit_cast<quint32>(v));
}

QString TesterRecord::textAt(int offset, int width) const
{
    const auto* begin = reinterpret_cast<const char*>(m_bytes.data() + offset);
    // The text ends at the first NUL or after width bytes, so a field filled to its full width
    // needs no terminator.
    const auto* end = std::find(begin, begin + width, '\0');
    return cp1252::decode(QByteArrayView(begin, end - begin));
}

void TesterRecord::setTextAt(int offset, int width, const QString& text)
{
    // Windows-1252 has one byte per character, so cutting the bytes cuts whole characters.
    const QByteArray encoded = cp1252::encode(text).left(width);
    // The field is cleared first so that a shorter new text leaves no tail of the old one.
    // Example: "AB" in a 20-byte field becomes 2 bytes and 18 NULs.
    std::fill_n(m_bytes.begin() + offset, width, 0);
    std::memcpy(m_bytes.data() + offset, encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

quint32 TesterRecord::version() const
{
    return wordAt(offset::version);
}
QString TesterRecord::pid() const
{
    return textAt(offset::pid, kShortTextWidth);
}
QString TesterRecord::device_name() const
{
    return textAt(offset::device_name, kShortTextWidth);
}
QString TesterRecord::tester() const
{
    return textAt(offset::tester, kShortTextWidth);
}
QString TesterRecord::customer() const
{
    return textAt(offset::customer, kShortTextWidth);
}
QString TesterRecord::instrument_serial() const
{
    return textAt(offset::instrument_serial, kSerialWidth);
}
quint32 TesterRecord::test_date() const
{
    return wordAt(offset::test_date);
}
quint32 TesterRecord::measurements() const
{
    return wordAt(offset::measurements);
}
quint32 TesterRecord::options() const
{
    return wordAt(offset::options);
}
quint32 TesterRecord::measurements2() const
{
    return wordAt(offset::measurements2);
}
quint32 TesterRecord::extra_flags() const
{
    return wordAt(offset::extra_flags);
}
float TesterRecord::pe_test_current() const
{
    return floatAt(offset::pe_test_current);
}
float TesterRecord::iso_test_voltage() const
{
    return floatAt(offset::iso_test_voltage);
}

float TesterRecord::value(int index) const
{
    // An index outside 0 to ValueCount - 1 gives NaN. Value i sits at offset 124 + 4 * i.
    if (index < 0 || index >= ValueCount)
        return std::numeric_limits<float>::quiet_NaN();
    return floatAt(offset::values + 4 * index);
}

float TesterRecord::aux_value(int index) const
{
    if (index < 0 || index >= AuxValueCount)
        return std::numeric_limits<float>::quiet_NaN();
    return floatAt(offset::aux_values + 4 * index);
}

void TesterRecord::set_version(quint32 v)
{
    setWordAt(offset::version, v);
}
void TesterRecord::set_pid(const QString& text)
{
    setTextAt(offset::pid, kShortTextWidth, text);
}
void TesterRecord::set_device_name(const QString& text)
{
    setTextAt(offset::device_name, kShortTextWidth, text);
}
void TesterRecord::set_tester(const QString& text)
{
    setTextAt(offset::tester, kShortTextWidth, text);
}
void TesterRecord::set_customer(const QString& text)
{
    setTextAt(offset::customer, kShortTextWidth, text);
}
void TesterRecord::set_instrument_serial(const QString& text)
{
    setTextAt(offset::instrument_serial, kSerialWidth, text);
}
void TesterRecord::set_test_date(quint32 packed)
{
    setWordAt(offset::test_date, packed);
}
void TesterRecord::set_measurements(quint32 bits)
{
    setWordAt(offset::measurements, bits);
}
void TesterRecord::set_options(quint32 bits)
{
    setWordAt(offset::options, bits);
}
void TesterRecord::set_measurements2(quint32 bits)
{
    setWordAt(offset::measurements2, bits);
}
void TesterRecord::set_extra_flags(quint32 bits)
{
    setWordAt(offset::extra_flags, bits);
}
void TesterRecord::set_pe_test_current(float v)
{
    setFloatAt(offset::pe_test_current, v);
}
void TesterRecord::set_iso_test_voltage(float v)
{
    setFloatAt(offset::iso_test_voltage, v);
}

void TesterRecord::set_value(int index, float v)
{
    // An index out of range writes nothing, so no neighbouring field is overwritten.
    if (index >= 0 && index < ValueCount)
        setFloatAt(offset::values + 4 * index, v);
}

void TesterRecord::set_aux_value(int index, float v)
{
    if (index >= 0 && index < AuxValueCount)
        setFloatAt(offset::aux_values + 4 * index, v);
}

bool TesterRecord::measurementBit(int n) const
{
    return bit(measurements(), n);
}
bool TesterRecord::isPrcdLayout() const
{
    return measurementBit(13);
}
bool TesterRecord::hasFunctionTest() const
{
    return measurementBit(15);
}
bool TesterRecord::isAutomaticSequence() const
{
    return measurementBit(29);
}
bool TesterRecord::isExpertMode() const
{
    return measurementBit(30);
}
quint32 TesterRecord::stepWord() const
{
    // Measurement bit 13 switches the step flags over to measurements2 for the PRCD layout.
    return isPrcdLayout() ? measurements2() : measurements();
}

int TesterRecord::testStandard() const
{
    // Options bits 3 and 4. The other fields below use bits 5-7, 8-10, 12, 15, 17-18, 19-20, 24
    // upward for visual items, and 31 for the overall result.
    return bits(options(), 3, 2);
}
int TesterRecord::carriedOptionBits() const
{
    return bits(options(), 5, 3);
}
int TesterRecord::protectionClass() const
{
    return bits(options(), 8, 3);
}
bool TesterRecord::isDifferentialMethod() const
{
    return bit(options(), 12);
}
bool TesterRecord::hasHeatingElements() const
{
    return bit(options(), 15);
}
int TesterRecord::prcdType() const
{
    return bits(options(), 17, 2);
}
int TesterRecord::prcdRampLimitBits() const
{
    return bits(options(), 19, 2);
}
bool TesterRecord::isPrcdRampLimit10mA() const
{
    // Either of the two ramp bits being set counts as the 10 mA limit.
    return prcdRampLimitBits() != 0;
}
bool TesterRecord::passed() const
{
    return bit(options(), 31);
}

bool TesterRecord::visualItemPassed(int item) const
{
    // Item n is options bit 24 + n, so item 2 is bit 26. An item out of range reads as not passed.
    return item >= 0 && item < VisualItemCount && bit(options(), 24 + item);
}

bool TesterRecord::hasVisualInspection() const
{
    return bit(measurements2(), 9);
}

bool TesterRecord::prcdSubTestPassed(int subTest) const
{
    // Sub-tests 0 to 6 map to extra_flags bits 0 to 6. Any other number reads as not passed.
    return subTest >= 0 && subTest <= 6 && bit(extra_flags(), subTest);
}

namespace {
struct PackedDate
{
    int day;
    int month;
    int year;
};

PackedDate unpack(quint32 packed)
{
    // Day is bits 16-20, month bits 21-24, and the year is 2014 plus bits 25-30, so years from
    // 2014 to 2077; the low 16 bits are ignored. Example: 0x146F0000 gives day 15, month 3, year
    // 2014 + 10 = 2024.
    return {bits(packed, 16, 5), bits(packed, 21, 4), 2014 + bits(packed, 25, 6)};
}
}

QString formatTestDate(quint32 packed)
{
    const PackedDate d = unpack(packed);
    // %2d pads with a space, so 5 March 2024 prints as " 5. 3.2024".
    return QString::asprintf("%2d.%2d.%4d", d.day, d.month, d.year);
}

QDate testDateOf(quint32 packed)
{
    const PackedDate d = unpack(packed);
    return QDate(d.year, d.month, d.day); // QDate is invalid for day 0, month 13, 31 February
}
