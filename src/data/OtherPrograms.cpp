/*
 * Counts the monitoring table's attachments, leaving out the current connection and the engine's
 * own system attachments.
 */
#include "data/OtherPrograms.h"

#include "data/SqlStatement.h"

namespace otherprograms {

bool noneAttached(Database& db)
{
    return SqlStatement(db,
                        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                        " AND MON$SYSTEM_FLAG = 0")
               .selectRows(noParams)
               .value(0)
               .value(0)
               .toInt()
        == 0;
}

}
