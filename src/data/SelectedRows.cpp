/*
 * Reads a select one row at a time into a single reused buffer: next fetches into it, and value
 * decodes one column from it.
 */
#include "data/SelectedRows.h"

#include "data/SqlStatement.h"
#include "data/SqlValue.h"

SelectedRows::SelectedRows(Database& db, const QString& sql, const QVariantMap& params)
    : m_statement(std::make_unique<SqlStatement>(db, sql))
{
    m_layout = m_statement->outputLayout();
    // The cursor keeps a reference to the statement's layout, and m_cursor is declared after
    // m_statement, so the cursor is destroyed first.
    m_cursor = m_statement->openCursor([&params](const QString& name) { return params.value(name); });
}

SelectedRows::~SelectedRows() = default;

bool SelectedRows::next()
{
    return m_cursor->fetch(m_row);
}

QVariant SelectedRows::value(int column) const
{
    const FieldInfo& field = m_layout.field(column);
    if (sqlvalue::isNull(field, m_row.constData()))
        return {};
    return field.isBlob() ? QVariant(sqlvalue::blobId(field, m_row.constData()))
                          : sqlvalue::read(field, m_row.constData());
}
