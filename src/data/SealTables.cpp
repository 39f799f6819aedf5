/*
 * Creates the seal tables and seals the tests of a database that had none. ensure creates the
 * tables when they are missing and accepts losing that race to another program. It then loops
 * until the chain row exists. Each round seals all stored tests on a second connection inside one
 * savepoint, retrying every 250 ms for up to one minute while another program holds the chain.
 */
#include "data/SealTables.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Savepoint.h"
#include "data/Schema.h"
#include "data/SqlStatement.h"
#include "data/TestSealer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <ibase.h>

namespace {

constexpr int kWaitForOtherSealingMs = 60000;
constexpr int kRetryMs = 250;

bool hasChainRow(Database& db)
{
    return SqlStatement(db, "SELECT COUNT(*) FROM T_SIEGELKETTE WHERE ID = 0")
               .selectRows(noParams)
               .value(0)
               .value(0)
               .toInt()
        != 0;
}

// All or nothing: a chain row without the seals of the tests before it would pass those tests
// for unsealed ones forever.
void sealStoredTests(Database& db)
{
    // A connection of its own, with the same login and path, so this sealing runs in a transaction
    // apart from db's and is completed by own.close().
    Database own;
    own.setServerLogin(db.serverLogin());
    own.open(db.path());
    {
        Savepoint whole(own, QStringLiteral("QX_SEALING"));
        try {
            // The chain row goes in first; TestSealer then appends one seal per stored test in key
            // order, each marked Later.
            SqlStatement(own, sealtables::firstChainRow()).execute(noParams);
            TestSealer sealer(own);
            for (const QVariantList& row :
                 SqlStatement(own, "SELECT ID FROM T_PDATEN ORDER BY ID").selectRows(noParams))
                sealer.seal(row.value(0).toInt(), TestSealer::When::Later);
        } catch (...) {
            // Rolling back to the savepoint before rethrowing leaves none of a partial sealing for
            // close to commit.
            try {
                whole.rollBack();
            } catch (const DatabaseError&) {
                // The connection is broken; closing it below fails and nothing is committed.
            }
            throw;
        }
    }
    own.close();
}

}

namespace sealtables {

QStringList creationStatements()
{
    return {
        "CREATE TABLE T_SIEGEL (NR INTEGER NOT NULL PRIMARY KEY, ID_PDATEN INTEGER NOT NULL,"
        " ID_PID INTEGER NOT NULL, ID_PIDIND INTEGER NOT NULL, PID VARCHAR(35), KUNDENNR VARCHAR(16), PDATUM DATE,"
        " PRUEFER VARCHAR(20), PSERNR VARCHAR(25), MESSDATEN VARCHAR(64), VORSIEGEL VARCHAR(64),"
        " SIEGEL VARCHAR(64) NOT NULL, GESIEGELT TIMESTAMP, NACHTRAEGLICH CHAR(1))",
        "CREATE INDEX T_SIEGEL_ID_PDATEN ON T_SIEGEL (ID_PDATEN)",
        "CREATE INDEX T_SIEGEL_ID_PID ON T_SIEGEL (ID_PID, ID_PIDIND)",
        "CREATE TABLE T_SIEGELKETTE (ID INTEGER NOT NULL PRIMARY KEY, NR INTEGER NOT NULL, SIEGEL VARCHAR(64))",
    };
}

QString firstChainRow()
{
    return QStringLiteral("INSERT INTO T_SIEGELKETTE (ID, NR, SIEGEL) VALUES (0, 0, '')");
}

bool exist(Database& db)
{
    return schema::hasTable(db, QStringLiteral("T_SIEGELKETTE"));
}

bool ensure(Database& db)
{
    if (!exist(db)) {
        try {
            // The tables are created by executeAlone.
            db.executeAlone(creationStatements());
        } catch (const DatabaseError& e) {
            // Another program opening the database at the same moment may have created them first.
            if (!exist(db)) {
                // A missing privilege to create tables gives false instead of an exception, so the
                // caller stores tests unsealed.
                if (e.status().has(isc_no_priv) || e.status().has(isc_dyn_no_priv))
                    return false;
                throw;
            }
        }
    }
    const QDeadlineTimer deadline(kWaitForOtherSealingMs);
    // The loop ends once hasChainRow sees the row, whichever program wrote it.
    while (!hasChainRow(db)) {
        try {
            sealStoredTests(db);
        } catch (const DatabaseError& e) {
            // Another program sealing at this moment holds the chain row until it commits.
            if (hasChainRow(db))
                break;
            if (e.status().has(isc_no_priv))
                return false;
            // Any other error, or a busy chain once the minute is over, goes on to the caller.
            if (!TestSealer::chainBusy(e) || deadline.hasExpired())
                throw;
            QThread::msleep(kRetryMs);
        }
    }
    return true;
}

}
