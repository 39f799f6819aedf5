#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <compare>
#include <map>
#include <vector>

struct FieldInfo;

/// Per set of columns: key → first (or last) row in data-set order holding it. Gives the same
/// answer as a walk over the rows, without walking.
class LocateIndex
{
public:
    enum class Match { First, Last };
    struct Columns
    {
        std::vector<int> columns;
        Match match = Match::First;
        auto operator<=>(const Columns&) const = default;
    };

    /// The text under which a value is compared with a column's values (exact, case-sensitive).
    static QString keyOf(const FieldInfo& field, const QVariant& value);
    /// Joins the keys of several columns so that no two different tuples give the same text.
    static QString joinKeys(const QStringList& keys);

    bool has(const Columns& columns) const { return m_indices.contains(columns); }
    /// Starts an index; rows must then be added in order.
    void start(const Columns& columns) { m_indices[columns]; }
    /// -1 when no row added so far has the key.
    int find(const Columns& columns, const QString& key) const;
    /// A row added at the end of the buffer.
    void addRow(const Columns& columns, const QString& key, int row);
    /// A row whose key changed; the index is dropped when its old key pointed at this row.
    void changeRow(const Columns& columns, const QString& oldKey, const QString& newKey, int row);
    void clear() { m_indices.clear(); }
    /// The indices kept (a copy: changeRow may drop one).
    std::vector<Columns> indices() const;

private:
    std::map<Columns, QHash<QString, int>> m_indices;
};
