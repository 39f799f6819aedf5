#include "data/NormLookup.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/SqlStatement.h"

#include <ibase.h>

namespace {
bool rowExists(Database& db, int id)
{
    SqlStatement lookup(db, "SELECT COUNT(*) FROM T_NORM WHERE ID = :ID");
    return lookup.selectRows(namedParams({{"ID", id}})).value(0).value(0).toInt() != 0;
}

QString insertStatement(int id)
{
    // The texts are fixed and hold no quote; the statement is also run by schema creation.
    return QString("INSERT INTO T_NORM (ID, NORM) VALUES (%1, '%2')").arg(id).arg(normlookup::texts().at(id));
}
}

namespace normlookup {

const QStringList& texts()
{
    static const QStringList kTexts = {"VDE 0701-0702", "ÖVE E 8701-1", "NEN 3041", "DIN EN 50699", "DIN EN 50678"};
    return kTexts;
}

int testerStandard(int position)
{
    return position == Oeve || position == Nen ? position : Vde;
}

QStringList insertStatements()
{
    QStringList statements;
    for (int id = 0; id < texts().size(); ++id)
        statements << insertStatement(id);
    return statements;
}

void addMissingRows(Database& db)
{
    for (int id = 0; id < texts().size(); ++id) {
        if (rowExists(db, id))
            continue;
        try {
            db.executeAlone({insertStatement(id)});
        } catch (const DatabaseError& e) {
            if (rowExists(db, id))
                continue;
            // The rows wait for a program that may write: the list then offers the older norms only.
            if (e.status().has(isc_no_priv) || e.status().has(isc_read_only_database))
                return;
            throw;
        }
    }
}

}
