#include "data/SummaryTable.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/OtherPrograms.h"
#include "data/SqlStatement.h"

namespace {
// Rows stay through the commits of a summary's steps and go with the connection.
const QString kColumns = QStringLiteral(
    "(ID_SPROT INTEGER NOT NULL PRIMARY KEY, KUNDE VARCHAR(35), PID VARCHAR(35),"
    " SERNR VARCHAR(35), S_ORT VARCHAR(60), GER_BEZ VARCHAR(35), GER_TYP VARCHAR(35), GER_HER VARCHAR(35),"
    " PR_DAT DATE, PR_NDAT DATE, PR_PRUEF VARCHAR(35), PR_ERG VARCHAR(10)) ON COMMIT PRESERVE ROWS");
// RDB$RELATION_TYPE of a global temporary table that keeps its rows over commits.
constexpr int kPreservingTemporaryTable = 4;
}

namespace summarytable {

QStringList creationStatements()
{
    return {"CREATE GLOBAL TEMPORARY TABLE T_SPROTO " + kColumns,
            "CREATE DESCENDING INDEX T_SPROTO_ID_SPROT_DESC ON T_SPROTO (ID_SPROT)"};
}

bool isPerConnection(Database& db)
{
    const QList<QVariantList> rows
        = SqlStatement(db, "SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_SPROTO'")
              .selectRows(noParams);
    return !rows.isEmpty() && rows.first().value(0).toInt() == kPreservingTemporaryTable;
}

bool changeToPerConnection(Database& db)
{
    if (isPerConnection(db))
        return false;
    // A program that has the database open may know the old table without using it at the
    // moment, and would fail on it once it is gone: the table is changed only by a program that
    // is alone with the database.
    if (!otherprograms::noneAttached(db))
        return false;
    try {
        // One transaction: another program never finds the table missing.
        db.executeAlone(QStringList{"DROP TABLE T_SPROTO"} + creationStatements(), Database::Wait::No);
    } catch (const DatabaseError&) {
        // In use by another program, a read-only file, or an account that may not change
        // tables: the shared table keeps working as it always did.
        return false;
    }
    return true;
}

}
