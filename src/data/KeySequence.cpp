#include "data/KeySequence.h"

#include "data/Database.h"
#include "data/SqlStatement.h"

#include <algorithm>

KeySequence::KeySequence(Database& db)
    : m_db(db)
{ }

KeySequence::~KeySequence() = default;

KeySequence::Column& KeySequence::column(const QString& table, const QString& name)
{
    std::shared_ptr<Column>& slot = m_columns[table + u'.' + name];
    if (!slot) {
        slot = std::make_shared<Column>();
        slot->highest = std::make_unique<SqlStatement>(m_db, "SELECT MAX(" + name + ") FROM " + table);
    }
    if (!slot->known) {
        const QList<QVariantList> rows = slot->highest->selectRows(noParams);
        slot->last = rows.isEmpty() ? 0 : std::max(slot->last, rows.front().value(0).toInt());
        slot->known = true;
    }
    return *slot;
}

int KeySequence::peek(const QString& table, const QStringList& columns, int firstKey)
{
    if (m_generation != m_db.generation()) {
        // Another connection: what this one handed out may have been rolled back or committed.
        m_columns.clear();
        m_generation = m_db.generation();
    }
    int key = 1;
    for (const QString& name : columns)
        key = std::max(key, column(table, name).last + 1);
    return key == 1 ? firstKey : key;
}

int KeySequence::next(const QString& table, const QStringList& columns, int firstKey)
{
    const int key = peek(table, columns, firstKey);
    for (const QString& name : columns)
        column(table, name).last = key;
    return key;
}

void KeySequence::forget()
{
    for (const std::shared_ptr<Column>& column : std::as_const(m_columns))
        column->known = false;
}
