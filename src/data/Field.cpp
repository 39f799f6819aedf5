/*
 * Reads and writes one column of the data set's current row: every value passes through the data
 * set, and the typed getters convert that value. Null always reads as zero, and integer or float
 * text that cannot be read raises a DatabaseError naming the value and the field.
 */
#include "data/Field.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"
#include "data/DateText.h"
#include "data/FieldText.h"

#include <cmath>

QString Field::name() const
{
    return m_dataSet->m_layout.field(m_column).name;
}

int Field::width() const
{
    const FieldInfo& f = m_dataSet->m_layout.field(m_column);
    // The length the layout records for a text column; every other column type reports 0.
    return f.isText() ? int(f.length) : 0;
}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(m_column);
}

bool Field::isNull() const
{
    return m_dataSet->fieldIsNull(m_column);
}

void Field::setValue(const QVariant& value)
{
    m_dataSet->setFieldValue(m_column, value);
}

int Field::asInteger() const
{
    const QVariant v = value();
    // A null value reads as 0 before any conversion is tried.
    if (isNull())
        return 0;
    bool ok = false;
    int result = 0;
    switch (v.typeId()) {
    case QMetaType::Double:
        // Doubles are rounded to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5
        // gives -3.
        return int(std::lround(v.toDouble()));
    case QMetaType::QString:
        // Spaces around the text are ignored, so " 42 " gives 42, while "4x" fails and throws.
        result = v.toString().trimmed().toInt(&ok);
        break;
    default:
        result = v.toInt(&ok);
    }
    if (!ok)
        throw DatabaseError(QString("'%1' ist kein gültiger Integerwert (Feld '%2').").arg(v.toString(), name()));
    return result;
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (isNull())
        return 0;
    bool ok = false;
    const double result = v.toDouble(&ok);
    if (!ok)
        throw DatabaseError(QString("'%1' ist kein gültiger Gleitkommawert (Feld '%2').").arg(v.toString(), name()));
    return result;
}

QString Field::asText() const
{
    // The C locale writes a decimal point and no grouping, whatever the user's locale.
    return fieldText(value(), QLocale::c());
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return datetext::parseDate(v.toString()).value_or(QDate());
    return v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return datetext::parseDateTime(v.toString()).value_or(QDateTime());
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // Text becomes its Latin-1 bytes; any other value is converted by QVariant.
    return v.typeId() == QMetaType::QString ? v.toString().toLatin1() : v.toByteArray();
}
