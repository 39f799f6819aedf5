/*
 * Converts between QVariant values and the fields of a Firebird message buffer, using each
 * FieldInfo's type, offset, length, scale and null-indicator offset. read turns stored bytes into
 * Qt types. write converts a caller's value to the column's type and throws DatabaseError with a
 * German message when it cannot. The helpers in the anonymous namespace do the loading, scaling,
 * date and text conversions that both directions share.
 */
#include "data/SqlValue.h"

#include "data/BlobRef.h"
#include "data/DatabaseError.h"
#include "data/DateText.h"
#include "data/fb/FbApi.h"
#include "text/Cp1252.h"

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace {

template <typename T> T load(const char* p)
{
    // Copied byte by byte, as a field's offset in the message need not suit the alignment of T.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void store(char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QDate toQDate(ISC_DATE d)
{
    unsigned y = 0, m = 0, day = 0;
    fb::util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

ISC_DATE fromQDate(const QDate& d)
{
    return fb::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

QTime toQTime(ISC_TIME t)
{
    unsigned h = 0, m = 0, s = 0, frac = 0;
    fb::util()->decodeTime(t, &h, &m, &s, &frac);
    // Firebird counts time in ten-thousandths of a second: a fraction of 12345 becomes 1234 ms,
    // with the last digit dropped; fromQTime multiplies back by 10.
    return QTime(int(h), int(m), int(s), int(frac / 10));
}

ISC_TIME fromQTime(const QTime& t)
{
    return fb::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                  unsigned(t.msec()) * 10);
}

[[noreturn]] void conversionError(const FieldInfo& field, const QVariant& value)
{
    throw DatabaseError(QString("'%1' ist kein gültiger Wert für das Feld '%2'.").arg(value.toString(), field.name));
}

qlonglong toInteger(const FieldInfo& field, const QVariant& value)
{
    bool ok = false;
    // Texts are trimmed first: " 42 " gives 42, while "4.2" or "" fail.
    const qlonglong v
        = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok) : value.toLongLong(&ok);
    if (!ok)
        conversionError(field, value);
    return v;
}

double toDouble(const FieldInfo& field, const QVariant& value)
{
    bool ok = false;
    double v = 0;
    if (value.typeId() == QMetaType::QString) {
        // Typed input may use the German decimal comma.
        QString text = value.toString().trimmed();
        v = text.toDouble(&ok);
        // "3,5" fails as it stands and parses as 3.5 once the comma is a dot; "1.234,5" fails both
        // ways.
        if (!ok)
            v = text.replace(u',', u'.').toDouble(&ok);
    } else {
        v = value.toDouble(&ok);
    }
    if (!ok)
        conversionError(field, value);
    return v;
}

QDateTime toDateTime(const FieldInfo& field, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date alone is taken as midnight; other types, such as a time or a number, end in
        // conversionError.
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString:
        if (const auto parsed = datetext::parseDateTime(value.toString()))
            return *parsed;
        break;
    default:
        break;
    }
    conversionError(field, value);
}

QByteArray toText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return cp1252::encode(datetext::formatDate(value.toDate()));
    case QMetaType::QDateTime:
        return cp1252::encode(datetext::formatDateTime(value.toDateTime()));
    case QMetaType::QByteArray:
        // Bytes go through unchanged; everything else is encoded as Windows-1252 text.
        return value.toByteArray();
    default:
        return cp1252::encode(value.toString());
    }
}

double scaled(qlonglong v, int scale)
{
    // Firebird scales are negative: 12345 at scale -2 reads as 123.45.
    return scale == 0 ? double(v) : double(v) * std::pow(10.0, scale);
}

qlonglong unscaled(double v, int scale)
{
    // Rounded to the nearest integer: 123.456 at scale -2 becomes 12345.6, which is stored as
    // 12346.
    return std::llround(scale == 0 ? v : v / std::pow(10.0, scale));
}

template <typename Int> void storeInteger(const FieldInfo& field, char* p, const QVariant& value)
{
    const qlonglong v = field.scale == 0 ? toInteger(field, value) : unscaled(toDouble(field, value), field.scale);
    store<Int>(p, static_cast<Int>(v));
}

}

namespace sqlvalue {

bool isNull(const FieldInfo& field, const char* message)
{
    // A nonzero indicator means null; setNull writes -1 and write clears it to 0.
    return load<short>(message + field.nullOffset) != 0;
}

QByteArray blobId(const FieldInfo& field, const char* message)
{
    return QByteArray(message + field.offset, sizeof(ISC_QUAD));
}

QVariant read(const FieldInfo& field, const char* message)
{
    if (isNull(field, message))
        return {};
    const char* p = message + field.offset;
    switch (field.type) {
    case SQL_TEXT:
        // A CHAR keeps its full width, trailing blanks included.
        return cp1252::decode(QByteArrayView(p, field.length));
    case SQL_VARYING:
        // A VARCHAR starts with a two-byte length, followed by that many bytes.
        return cp1252::decode(QByteArrayView(p + 2, load<unsigned short>(p)));
    case SQL_SHORT:
        return field.scale ? QVariant(scaled(load<short>(p), field.scale)) : QVariant(int(load<short>(p)));
    case SQL_LONG:
        return field.scale ? QVariant(scaled(load<int>(p), field.scale)) : QVariant(load<int>(p));
    case SQL_INT64:
        return field.scale ? QVariant(scaled(load<qlonglong>(p), field.scale)) : QVariant(load<qlonglong>(p));
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(p);
    case SQL_TYPE_DATE:
        return toQDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return toQTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return bool(*p);
    // Blobs and any unlisted type come back as an invalid QVariant, the same as null.
    default:
        return {};
    }
}

void setNull(const FieldInfo& field, char* message)
{
    store<short>(message + field.nullOffset, -1);
}

void write(const FieldInfo& field, char* message, const QVariant& value, const BlobWriter& blobs)
{
    // Null and invalid values leave the value bytes untouched and only set the indicator.
    if (value.isNull() || !value.isValid()) {
        setNull(field, message);
        return;
    }
    char* p = message + field.offset;
    switch (field.type) {
    case SQL_TEXT: {
        // The cut is in bytes, then blanks fill the rest: "ABC" into CHAR(2) stores "AB", and "A"
        // into CHAR(3) stores "A" and two blanks.
        const QByteArray bytes = toText(value).left(field.length);
        std::memset(p, ' ', field.length);
        std::memcpy(p, bytes.constData(), bytes.size());
        break;
    }
    case SQL_VARYING: {
        const QByteArray bytes = toText(value).left(field.length);
        store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
        std::memcpy(p + 2, bytes.constData(), bytes.size());
        break;
    }
    case SQL_SHORT:
        storeInteger<short>(field, p, value);
        break;
    case SQL_LONG:
        storeInteger<int>(field, p, value);
        break;
    case SQL_INT64:
        storeInteger<qlonglong>(field, p, value);
        break;
    case SQL_FLOAT:
        store<float>(p, float(toDouble(field, value)));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store<double>(p, toDouble(field, value));
        break;
    case SQL_TYPE_DATE:
        // Goes through toDateTime, so a QDateTime or a date text also fits a DATE; the time part
        // is dropped.
        store<ISC_DATE>(p, fromQDate(toDateTime(field, value).date()));
        break;
    case SQL_TYPE_TIME:
        store<ISC_TIME>(p, fromQTime(value.toTime()));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime t = toDateTime(field, value);
        store<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{fromQDate(t.date()), fromQTime(t.time())});
        break;
    }
    case SQL_BOOLEAN:
        *p = value.toBool() ? 1 : 0;
        break;
    case SQL_BLOB: {
        // Only a value that holds a BlobRef itself is stored as an existing blob's id, without
        // writing a new blob.
        if (value.canConvert<BlobRef>() && value.userType() == qMetaTypeId<BlobRef>()) {
            std::memcpy(p, value.value<BlobRef>().id.constData(), sizeof(ISC_QUAD));
            break;
        }
        if (!blobs)
            throw DatabaseError(QString("Das Feld '%1' kann hier nicht geschrieben werden.").arg(field.name));
        // Bytes become the blob as they are; any other value is written as its text.
        const QByteArray id = blobs(value.typeId() == QMetaType::QByteArray ? value.toByteArray() : toText(value));
        std::memcpy(p, id.constData(), sizeof(ISC_QUAD));
        break;
    }
    default:
        throw DatabaseError(QString("Der Typ des Feldes '%1' wird nicht unterstützt.").arg(field.name));
    }
    // Cleared only after the value is stored, so a field whose conversion throws keeps its
    // indicator as it was.
    store<short>(message + field.nullOffset, 0);
}

}
