#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <unordered_map>
#include <vector>

struct FieldInfo;

/// Per column: value → first row in data-set order holding it. Gives the same answer as a walk
/// from the first row, without walking.
class LocateIndex
{
public:
    /// The text under which a value is compared with a column's values (exact, case-sensitive).
    static QString keyOf(const FieldInfo& field, const QVariant& value);

    bool has(int column) const { return m_columns.contains(column); }
    /// Starts an index of the column; rows must then be added in order.
    void start(int column) { m_columns[column]; }
    /// -1 when no row added so far has the key.
    int find(int column, const QString& key) const;
    /// A row added at the end of the buffer.
    void addRow(int column, const QString& key, int row);
    /// A row whose value changed; the column's index is dropped when its old key was the first.
    void changeRow(int column, const QString& oldKey, const QString& newKey, int row);
    void clear() { m_columns.clear(); }
    /// The indexed columns (a copy: changeRow may drop one).
    std::vector<int> columns() const;

private:
    std::unordered_map<int, QHash<QString, int>> m_columns;
};
