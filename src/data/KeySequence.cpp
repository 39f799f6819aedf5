/*
 * Two kinds of key come from here. Tables with an engine sequence get theirs from a prepared block
 * statement per table, once ensureSequences has created the sequences for this connection. Other
 * tables get one cached counter per column, started from the column's MAX and raised by one for
 * each key. A new connection generation clears both caches, and forget only makes the counters ask
 * the engine again.
 */
#include "data/KeySequence.h"

#include "data/Database.h"
#include "data/SqlStatement.h"
#include "data/TableSequences.h"

#include <algorithm>

KeySequence::KeySequence(Database& db)
    : m_db(db)
{ }

KeySequence::~KeySequence() = default;

KeySequence::Column& KeySequence::column(const QString& table, const QString& name)
{
    // One entry per "table.column" pair; the MAX statement is prepared once and kept.
    std::shared_ptr<Column>& slot = m_columns[table + u'.' + name];
    if (!slot) {
        slot = std::make_shared<Column>();
        slot->highest = std::make_unique<SqlStatement>(m_db, "SELECT MAX(" + name + ") FROM " + table);
    }
    if (!slot->known) {
        const QList<QVariantList> rows = slot->highest->selectRows(noParams);
        // The larger value wins, so asking again after forget never goes below the last key handed
        // out: with 7 handed out and 5 read, the next key is still 8.
        slot->last = rows.isEmpty() ? 0 : std::max(slot->last, rows.front().value(0).toInt());
        slot->known = true;
    }
    return *slot;
}

void KeySequence::startConnection()
{
    // The generation stays the same for as long as the connection lasts.
    if (m_generation == m_db.generation())
        return;
    // Another connection: what this one handed out may have been rolled back or committed.
    m_columns.clear();
    m_takeKey.clear();
    m_sequencesChecked = false;
    m_generation = m_db.generation();
}

bool KeySequence::ensureSequences()
{
    startConnection();
    if (!m_sequencesChecked) {
        // Checked once per connection; the answer holds until the generation changes.
        m_sequencesInUse = tablesequences::createMissing(m_db);
        m_sequencesChecked = true;
    }
    return m_sequencesInUse;
}

int KeySequence::fromSequence(const QString& table)
{
    std::shared_ptr<SqlStatement>& take = m_takeKey[table];
    // Each table's block is built and prepared once per connection; it returns the sequence's key
    // as K.
    if (!take)
        take = std::make_shared<SqlStatement>(m_db,
                                              "EXECUTE BLOCK RETURNS (K INTEGER) AS DECLARE H INTEGER; BEGIN"
                                                  + tablesequences::takeKeyPsql(table, "K", "H") + " SUSPEND; END");
    return take->executeReturning(noParams).value(0).toInt();
}

int KeySequence::next(const QString& table, const QString& name)
{
    // The sequence is used only when the table has one and creating the sequences succeeded;
    // otherwise the column counter is used.
    if (!tablesequences::sequenceOf(table).isEmpty() && ensureSequences())
        return fromSequence(table);
    startConnection();
    Column& keys = column(table, name);
    // Keys start at 1: a column whose highest key is 0 or negative hands out 1.
    keys.last = std::max(keys.last + 1, 1);
    return keys.last;
}

void KeySequence::forget()
{
    // The prepared statements stay; only the cached highest value is dropped.
    for (const std::shared_ptr<Column>& column : std::as_const(m_columns))
        column->known = false;
}
