#include "data/LocateIndex.h"

#include "data/DateText.h"
#include "data/RowLayout.h"

#include <firebird/Interface.h>

#include <cmath>

QString LocateIndex::keyOf(const FieldInfo& field, const QVariant& value)
{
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
        return ok ? QString::number(v, 'g', 17) : QStringLiteral("\x01") + value.toString();
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        if (value.typeId() == QMetaType::QString) {
            const auto parsed = datetext::parseDateTime(value.toString());
            return parsed ? parsed->toString(Qt::ISODate) : QStringLiteral("\x01") + value.toString();
        }
        return value.toDateTime().toString(Qt::ISODate);
    }
    default:
        return value.toString();
    }
}

int LocateIndex::find(int column, const QString& key) const
{
    const auto it = m_columns.find(column);
    return it == m_columns.end() ? -1 : it->second.value(key, -1);
}

void LocateIndex::addRow(int column, const QString& key, int row)
{
    auto& rows = m_columns[column];
    if (!rows.contains(key))
        rows.insert(key, row);
}

void LocateIndex::changeRow(int column, const QString& oldKey, const QString& newKey, int row)
{
    auto it = m_columns.find(column);
    if (it == m_columns.end() || oldKey == newKey)
        return;
    if (it->second.value(oldKey, -1) == row) {
        // A later row may hold the old value too; only a walk could tell, so rebuild on demand.
        m_columns.erase(it);
        return;
    }
    auto existing = it->second.find(newKey);
    if (existing == it->second.end())
        it->second.insert(newKey, row);
    else if (row < *existing)
        *existing = row;
}

std::vector<int> LocateIndex::columns() const
{
    std::vector<int> result;
    result.reserve(m_columns.size());
    for (const auto& entry : m_columns)
        result.push_back(entry.first);
    return result;
}
