/*
 * Maps a key built from chosen fields of each row to the ascending row numbers that have it, so
 * the first or last row with a key is a hash lookup. The index is built on the first question:
 * ensureBuilt resolves the field names to columns and addRows indexes every row. After that the
 * data set's signals keep it current. Rows appended at the end are added, and a changed row moves
 * to its new key's list. A reset or a removal drops everything until the next question. m_keyOfRow
 * (key by row number) and m_rowsOfKey (rows by key) must always describe the same rows.
 */
#include "import/RowKeyIndex.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"

#include <algorithm>

RowKeyIndex::RowKeyIndex(DataSet& dataSet, QStringList fields, KeyOf keyOf)
    : m_dataSet(dataSet)
    , m_fields(std::move(fields))
    , m_keyOf(std::move(keyOf))
{
    // A removal shifts the numbers of all later rows, so it is handled like a reset: the whole
    // index is dropped and rebuilt later.
    connect(&dataSet, &DataSet::reset, this, &RowKeyIndex::invalidate);
    connect(&dataSet, &DataSet::rowRemoved, this, &RowKeyIndex::invalidate);
    connect(&dataSet, &DataSet::rowsAdded, this, &RowKeyIndex::addRows);
    connect(&dataSet, &DataSet::rowChanged, this, &RowKeyIndex::updateRow);
}

int RowKeyIndex::firstRow(const QString& key)
{
    ensureBuilt();
    const auto it = m_rowsOfKey.constFind(key);
    // Lists are ascending, so front() is the lowest row and back() the highest; no list is ever
    // empty because updateRow removes a list once it empties.
    return it == m_rowsOfKey.cend() ? -1 : it->front();
}

int RowKeyIndex::lastRow(const QString& key)
{
    ensureBuilt();
    const auto it = m_rowsOfKey.constFind(key);
    return it == m_rowsOfKey.cend() ? -1 : it->back();
}

void RowKeyIndex::invalidate()
{
    m_built = false;
    m_keyOfRow.clear();
    m_rowsOfKey.clear();
}

void RowKeyIndex::ensureBuilt()
{
    if (m_built)
        return;
    // Fetching emits rowsAdded; they are ignored until the index is built from all rows.
    const int rows = m_dataSet.recordCount();
    m_columns.clear();
    for (const QString& name : m_fields) {
        const int column = m_dataSet.layout().indexOf(name);
        // An unknown field throws and leaves m_built false, so the next question tries the lookup
        // again.
        if (column < 0)
            throw DatabaseError(QString("%1: Feld '%2' nicht gefunden.").arg(m_dataSet.name(), name));
        m_columns.push_back(column);
    }
    // Set before addRows, which ignores calls on an unbuilt index.
    m_built = true;
    if (rows > 0)
        addRows(0, rows - 1);
}

QString RowKeyIndex::keyAt(int row) const
{
    QVariantList values;
    values.reserve(qsizetype(m_columns.size()));
    for (int column : m_columns)
        values << m_dataSet.valueAt(row, column);
    return m_keyOf(values);
}

void RowKeyIndex::addRows(int first, int last)
{
    if (!m_built)
        return;
    // Only rows that continue the indexed ones can be appended: with rows 0..9 indexed,
    // rowsAdded(10, 12) extends the index, while rowsAdded(5, 7) would renumber rows 5..9 and so
    // invalidates it.
    if (first != int(m_keyOfRow.size())) { // not at the end: only a rebuild knows the order
        invalidate();
        return;
    }
    for (int row = first; row <= last; ++row) {
        QString key = keyAt(row);
        m_rowsOfKey[key].push_back(row);
        m_keyOfRow.push_back(std::move(key));
    }
}

void RowKeyIndex::updateRow(int row)
{
    if (!m_built)
        return;
    // A row the index does not know means it is out of step with the data set: rebuild.
    if (row < 0 || row >= int(m_keyOfRow.size())) {
        invalidate();
        return;
    }
    QString key = keyAt(row);
    // A reference into m_keyOfRow: the old key is still needed to find and prune its list before
    // it is overwritten.
    QString& old = m_keyOfRow[std::size_t(row)];
    if (key == old)
        return;
    auto& oldRows = m_rowsOfKey[old];
    // By the invariant the row is in its old key's list, so find does not reach end().
    oldRows.erase(std::find(oldRows.begin(), oldRows.end(), row));
    if (oldRows.empty())
        m_rowsOfKey.remove(old);
    auto& newRows = m_rowsOfKey[key];
    // lower_bound keeps the list ascending: row 5 goes between 2 and 9 in [2, 9].
    newRows.insert(std::lower_bound(newRows.begin(), newRows.end(), row), row);
    old = std::move(key);
}
