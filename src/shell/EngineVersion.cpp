#include "shell/EngineVersion.h"

#include "data/Database.h"
#include "data/SqlStatement.h"

QString engineVersion(Database& db)
{
    if (!db.isOpen())
        return {};
    // Asked of the attachment: for a server database it is the server's engine, not the client's.
    const QList<QVariantList> rows
        = SqlStatement(db, "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE").selectRows(noParams);
    return rows.isEmpty() ? QString() : rows.first().value(0).toString().trimmed();
}
