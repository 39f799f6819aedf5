/*
 * Reads and writes the remembered import folder in row 0 of T_ORDNER through two prepared
 * statements. The write also serves as a lock, and only lock, update and deadlock conflicts count
 * as another import holding it.
 */
#include "import/ImportFolder.h"

#include "data/DatabaseError.h"

#include <ibase.h>

namespace {
constexpr int kRememberedFolderId = 0;

bool heldByAnotherTransaction(const EngineStatus& status)
{
    return status.has(isc_lock_conflict) || status.has(isc_update_conflict) || status.has(isc_deadlock);
}
}

ImportFolder::ImportFolder(Database& db)
    : m_read(db, "SELECT ORDNER FROM T_ORDNER WHERE ID = :ID")
    , m_write(db, "UPDATE OR INSERT INTO T_ORDNER (ID, ORDNER) VALUES (:ID, :ORDNER) MATCHING (ID)")
{ }

QString ImportFolder::remembered()
{
    const QList<QVariantList> rows = m_read.selectRows([](const QString&) { return kRememberedFolderId; });
    return rows.isEmpty() ? QString() : rows.front().value(0).toString();
}

bool ImportFolder::tryRemember(const QString& folder)
{
    try {
        // The binder answers each named parameter: ID gets row 0, and every other name gets the
        // folder.
        m_write.execute([&](const QString& name) -> QVariant {
            return name == "ID" ? QVariant(kRememberedFolderId) : QVariant(folder);
        });
        return true;
    } catch (const DatabaseError& e) {
        if (heldByAnotherTransaction(e.status()))
            return false;
        // Any other database error goes on to the caller.
        throw;
    }
}
