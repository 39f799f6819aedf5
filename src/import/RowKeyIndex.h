#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class DataSet;

/// Answers "the first (or last) row, in the data set's order, whose key is k" for a key computed
/// from some fields of a row: the answer a walk over the rows would give, without walking. The
/// index follows the data set's signals: rows fetched or appended are added, a changed row moves
/// to its new key, and a reset or removal rebuilds it at the next question.
class RowKeyIndex : public QObject
{
    Q_OBJECT
public:
    /// Computes a row's key from the values of `fields`, in that order (null is an invalid
    /// QVariant).
    using KeyOf = std::function<QString(const QVariantList& values)>;

    RowKeyIndex(DataSet& dataSet, QStringList fields, KeyOf keyOf);

    /// Row number, or -1 when no row has the key. Fetches every row of the data set first.
    int firstRow(const QString& key);
    int lastRow(const QString& key);

private:
    void ensureBuilt();
    void invalidate();
    QString keyAt(int row) const;
    void addRows(int first, int last);
    void updateRow(int row);

    DataSet& m_dataSet;
    QStringList m_fields;
    KeyOf m_keyOf;
    bool m_built = false;
    std::vector<int> m_columns;
    std::vector<QString> m_keyOfRow;
    QHash<QString, std::vector<int>> m_rowsOfKey; // ascending row numbers
};
