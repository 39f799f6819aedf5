#include "data/Savepoint.h"

#include "data/Database.h"

Savepoint::Savepoint(Database& db, const QString& name)
    : m_db(db)
    , m_name(name)
{
    m_db.execute("SAVEPOINT " + m_name);
}

Savepoint::~Savepoint()
{
    if (!m_open)
        return;
    try {
        m_db.execute("RELEASE SAVEPOINT " + m_name);
    } catch (...) {
        // Releasing only frees the engine's undo log; the work stays in the transaction either way.
    }
}

void Savepoint::rollBack()
{
    m_db.execute("ROLLBACK TO SAVEPOINT " + m_name);
    m_db.execute("RELEASE SAVEPOINT " + m_name);
    m_open = false;
}
