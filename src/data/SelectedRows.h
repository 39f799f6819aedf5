#pragma once

#include "data/RowLayout.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class Database;
class SqlCursor;
class SqlStatement;

/// The rows of a select read one at a time through a cursor of their own, in the connection's
/// transaction: for passes over every row that keep none of them, so that only the current row
/// is in memory however many the select delivers.
class SelectedRows
{
public:
    /// Opens the select; a named parameter takes its value from params (null when missing).
    /// Throws DatabaseError.
    SelectedRows(Database& db, const QString& sql, const QVariantMap& params);
    ~SelectedRows();
    SelectedRows(const SelectedRows&) = delete;
    SelectedRows& operator=(const SelectedRows&) = delete;

    /// Moves to the next row; false after the last one.
    bool next();
    const RowLayout& layout() const { return m_layout; }
    /// A column of the current row as the data sets read it; a blob as its id, null as an
    /// invalid QVariant.
    QVariant value(int column) const;

private:
    std::unique_ptr<SqlStatement> m_statement;
    RowLayout m_layout;
    std::unique_ptr<SqlCursor> m_cursor;
    QByteArray m_row;
};
