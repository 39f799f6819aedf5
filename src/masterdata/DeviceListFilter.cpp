/*
 * Turns the conditions on the four filter columns into an SQL WHERE clause with named, bound
 * parameters, and installs it on the device list. clause walks the columns in index order, skips
 * unset conditions, builds a value part (exact or LIKE) or a range part for each, and joins the
 * parts with AND. Parameter names come from each column's field, so no two columns share a name.
 * applyTo builds the clause before it touches the data set, then closes the set, sets the
 * condition and reopens it if it was open.
 */
#include "masterdata/DeviceListFilter.h"

#include "data/DataModuleSql.h"
#include "data/DataSet.h"
#include "data/DateText.h"

#include <algorithm>

namespace {
// LIKE patterns carry the typed text as a parameter; its own wildcards must match literally.
const QString kEscape = QStringLiteral("\\");

// The backslash is doubled first; doubling it afterwards would also double the escapes just added
// for '%' and '_'. Example: "10%_a" becomes "10\%\_a".
QString escapedForLike(QString text)
{
    text.replace(kEscape, kEscape + kEscape);
    text.replace(u'%', kEscape + u'%');
    text.replace(u'_', kEscape + u'_');
    return text;
}

// Text columns bind the text unchanged. A date column must parse, or the call throws naming the
// column's label and which entry ("Wert", "von" or "bis") was wrong.
QVariant typedValue(const FilterColumn& column, const QString& text, const QString& what)
{
    if (!column.isDate)
        return text;
    const auto date = datetext::parseDate(text);
    if (!date)
        throw FilterInputError(QString("Im Feld \"%1\" (%2) steht kein gültiges Datum: \"%3\". Bitte geben Sie "
                                       "das Datum als Tag.Monat.Jahr ein, z. B. 24.12.2024.")
                                   .arg(column.label, what, text));
    return *date;
}

QString valueCondition(const FilterColumn& column, const FilterCondition& c, const QString& name, QVariantMap& params)
{
    // Dates are compared as dates; a part of a date is no date, so only whole values match.
    if (column.isDate || c.match == FilterCondition::Match::Exact) {
        // Exact and date comparisons bind the value itself, which is a QDate for a date column.
        params.insert(name, typedValue(column, c.value, "Wert"));
        if (column.isDate || c.caseSensitive)
            return column.expression + " = :" + name;
        // Applying UPPER to both sides makes the comparison ignore case.
        return "UPPER(" + column.expression + ") = UPPER(:" + name + ")";
    }
    // Example: "ab" binds "%ab%" for Contains, "ab%" for Begins and "%ab" for Ends.
    QString pattern = escapedForLike(c.value);
    if (c.match != FilterCondition::Match::Begins)
        pattern.prepend(u'%');
    if (c.match != FilterCondition::Match::Ends)
        pattern.append(u'%');
    params.insert(name, pattern);
    // The ESCAPE clause names the backslash, so the escapes from escapedForLike take effect.
    const QString like = " LIKE :" + name + " ESCAPE '" + kEscape + "'";
    if (c.caseSensitive)
        return column.expression + like;
    return "UPPER(" + column.expression + ") LIKE UPPER(:" + name + ") ESCAPE '" + kEscape + "'";
}

// Each non-empty end adds one bound with its own parameter, suffixed _VON or _BIS. With both ends
// set for PDATUM this gives "d.PDATUM >= :F_PDATUM_VON AND d.PDATUM <= :F_PDATUM_BIS".
QString rangeCondition(const FilterColumn& column, const FilterCondition& c, const QString& name, QVariantMap& params)
{
    QStringList bounds;
    if (!c.from.isEmpty()) {
        params.insert(name + "_VON", typedValue(column, c.from, "von"));
        bounds << column.expression + " >= :" + name + "_VON";
    }
    if (!c.to.isEmpty()) {
        params.insert(name + "_BIS", typedValue(column, c.to, "bis"));
        bounds << column.expression + " <= :" + name + "_BIS";
    }
    return bounds.join(" AND ");
}

// A condition counts only when it has something to apply: Kind None, a Value with empty text, or a
// Range with both ends empty are all skipped.
bool isSet(const FilterCondition& c)
{
    switch (c.kind) {
    case FilterCondition::Kind::None:
        return false;
    case FilterCondition::Kind::Value:
        return !c.value.isEmpty();
    case FilterCondition::Kind::Range:
        return !c.from.isEmpty() || !c.to.isEmpty();
    }
    return false;
}
}

// The order of this array fixes the indices: m_conditions[i] applies to columns()[i]. NEXT is
// computed from the test date and the interval rather than read from a stored field.
const std::array<FilterColumn, DeviceListFilter::ColumnCount>& DeviceListFilter::columns()
{
    static const std::array<FilterColumn, ColumnCount> all = {{
        {"PDATUM", "Prüfdatum", "d.PDATUM", true},
        {"KUNDENNR", "Kundennr.", "b.KUNDENNR", false},
        {"PID", "Geräte-ID", "a.PID", false},
        {"NEXT", "nächste Prüfung", "(" + datamodulesql::nextTestDate("d.PDATUM", "h.INTVINT") + ")", true},
    }};
    return all;
}

bool DeviceListFilter::isEmpty() const
{
    return std::none_of(m_conditions.begin(), m_conditions.end(), isSet);
}

QString DeviceListFilter::clause(QVariantMap& params) const
{
    QStringList parts;
    for (int i = 0; i < ColumnCount; ++i) {
        const FilterCondition& c = m_conditions[i];
        if (!isSet(c))
            continue;
        const FilterColumn& column = columns()[i];
        // Example: the field PID gives the parameter name F_PID.
        const QString name = "F_" + column.field;
        QString part;
        if (c.kind == FilterCondition::Kind::Range) {
            part = "(" + rangeCondition(column, c, name, params) + ")";
        } else {
            const QString match = valueCondition(column, c, name, params);
            // A device without a test has no date to match, so it is one of the non-matching rows.
            part = c.nonMatching ? "(" + column.expression + " IS NULL OR NOT (" + match + "))" : "(" + match + ")";
        }
        // With m_failedAreDue set, the NEXT part is ORed with the failed-test condition, so those
        // devices pass this column whatever their date. The other columns still apply through AND.
        if (m_failedAreDue && column.field == QLatin1String("NEXT"))
            part = "(" + part + " OR " + datamodulesql::testFailed("d") + ")";
        parts << part;
    }
    // When no condition is set, the result is an empty string.
    return parts.join(" AND ");
}

void DeviceListFilter::applyTo(DataSet& deviceList) const
{
    QVariantMap params;
    // If this throws FilterInputError, the list has not been touched yet and keeps its old
    // condition and open state.
    const QString where = clause(params);
    // Closed first: the data set drops its select statement when the condition changes, and a
    // cursor still open on that statement could no longer be closed.
    const bool wasOpen = deviceList.isOpen();
    deviceList.close();
    deviceList.setSelectCondition(where, params);
    if (wasOpen)
        deviceList.open();
}
