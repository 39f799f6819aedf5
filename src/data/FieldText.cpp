/*
 * Turns a field value into text: dates go through datetext, floating-point numbers are written in
 * the given locale with no group separators, and every other value uses QVariant's own text.
 */
#include "data/FieldText.h"

#include "data/DateText.h"

QString fieldText(const QVariant& value, const QLocale& locale)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return datetext::formatDate(value.toDate());
    case QMetaType::QDateTime:
        return datetext::formatDateTime(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale ungrouped = locale;
        ungrouped.setNumberOptions(ungrouped.numberOptions() | QLocale::OmitGroupSeparator);
        // Up to 15 significant digits: 1234.5 gives "1234.5" in the C locale and "1234,5" in a
        // German one.
        return ungrouped.toString(value.toDouble(), 'g', 15);
    }
    default:
        return value.toString();
    }
}
