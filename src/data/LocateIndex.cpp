/*
 * Maps a value to a text key for an exact lookup, and keeps one hash per column set and match
 * direction from key to row. Rows must be added in data-set order, which lets addRow keep the
 * first or the last row for each key. changeRow updates an index in place, unless doing so would
 * need a walk over the rows; in that case it drops the index so it can be built again.
 */
#include "data/LocateIndex.h"

#include "data/DateText.h"
#include "data/RowLayout.h"

#include <firebird/Interface.h>

#include <cmath>

QString LocateIndex::keyOf(const FieldInfo& field, const QVariant& value)
{
    // Null values share the empty key.
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A fractional search value is no integer and falls through to the exact comparison.
        if (field.scale == 0
            && (value.typeId() != QMetaType::Double || std::trunc(value.toDouble()) == value.toDouble())) {
            bool ok = false;
            const qlonglong v = value.toLongLong(&ok);
            if (ok)
                return QString::number(v);
        }
        [[fallthrough]];
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        // Values that are not numbers get a \x01 prefix, so they never share a key with a number.
        return ok ? QString::number(v, 'g', 17) : QStringLiteral("\x01") + value.toString();
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        if (value.typeId() == QMetaType::QString) {
            const auto parsed = datetext::parseDateTime(value.toString());
            // Date text that parses is compared as ISO text; text that does not parse gets the
            // \x01 prefix.
            return parsed ? parsed->toString(Qt::ISODate) : QStringLiteral("\x01") + value.toString();
        }
        return value.toDateTime().toString(Qt::ISODate);
    }
    default:
        return value.toString();
    }
}

QString LocateIndex::joinKeys(const QStringList& keys)
{
    if (keys.size() == 1)
        return keys.front();
    QString joined;
    for (const QString& key : keys)
        joined += QString::number(key.size()) + u':' + key;
    return joined;
}

int LocateIndex::find(const Columns& columns, const QString& key) const
{
    const auto it = m_indices.find(columns);
    // -1 also when no index exists for these columns.
    return it == m_indices.end() ? -1 : it->second.value(key, -1);
}

void LocateIndex::addRow(const Columns& columns, const QString& key, int row)
{
    auto& rows = m_indices[columns];
    // First keeps the earliest row added for a key, while Last lets each later row replace it.
    if (columns.match == Match::Last || !rows.contains(key))
        rows.insert(key, row);
}

void LocateIndex::changeRow(const Columns& columns, const QString& oldKey, const QString& newKey, int row)
{
    auto it = m_indices.find(columns);
    if (it == m_indices.end() || oldKey == newKey)
        return;
    if (it->second.value(oldKey, -1) == row) {
        // Another row may hold the old key too; only a walk could tell, so rebuild on demand.
        m_indices.erase(it);
        return;
    }
    auto existing = it->second.find(newKey);
    // The changed row becomes the answer for its new key only when it is closer to the chosen end:
    // under First, row 3 replaces row 5.
    const bool closer
        = existing != it->second.end() && (columns.match == Match::First ? row < *existing : row > *existing);
    if (existing == it->second.end())
        it->second.insert(newKey, row);
    else if (closer)
        *existing = row;
}

std::vector<LocateIndex::Columns> LocateIndex::indices() const
{
    std::vector<Columns> result;
    result.reserve(m_indices.size());
    // Copies the keys, so callers can loop over them while changeRow erases entries.
    for (const auto& entry : m_indices)
        result.push_back(entry.first);
    return result;
}
