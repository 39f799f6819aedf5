#include "data/TableSequences.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/SqlStatement.h"

#include <ibase.h>

namespace {

struct SequencedTable
{
    const char* table;
    const char* sequence;
    // A column besides ID that holds the same key and is unique (a device's ID_PID); rows of other
    // programs may have it differ from ID.
    const char* sameKeyColumn;
};

const SequencedTable kTables[] = {
    {"T_DATEN", "T_DATEN_SEQ", "ID_PID"},    {"T_PDATEN", "T_PDATEN_SEQ", nullptr},
    {"T_PRUEFER", "T_PRUEFER_SEQ", nullptr}, {"T_DEVICE", "T_DEVICE_SEQ", nullptr},
    {"T_ORT", "T_ORT_SEQ", nullptr},
};

const SequencedTable* find(const QString& table)
{
    for (const SequencedTable& entry : kTables)
        if (table == QLatin1String(entry.table))
            return &entry;
    return nullptr;
}

bool exists(Database& db, const QString& sequence)
{
    SqlStatement lookup(db, "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME");
    return lookup.selectRows(namedParams({{"NAME", sequence}})).value(0).value(0).toInt() != 0;
}

QStringList createStatements(const QString& sequence)
{
    // Every account of a server database takes keys, not only the one that happened to create it.
    return {"CREATE SEQUENCE " + sequence, "GRANT USAGE ON SEQUENCE " + sequence + " TO PUBLIC"};
}

}

namespace tablesequences {

QString sequenceOf(const QString& table)
{
    const SequencedTable* entry = find(table);
    return entry ? QString::fromLatin1(entry->sequence) : QString();
}

QString takeKeyPsql(const QString& table, const QString& keyVariable, const QString& highestVariable, bool fromSequence)
{
    const SequencedTable* entry = find(table);
    Q_ASSERT(entry);
    const QString& k = keyVariable;
    const QString& h = highestVariable;
    const QString sequence = QString::fromLatin1(entry->sequence);
    QString psql = QString(" SELECT MAX(ID) FROM %1 INTO :%2;").arg(table, h);
    psql += fromSequence ? QString(" %1 = GEN_ID(%3, 1);"
                                   " IF (%1 <= COALESCE(%2, 0)) THEN %1 = GEN_ID(%3, %2 - %1 + 1);")
                               .arg(k, h, sequence)
                         : QString(" %1 = COALESCE(%2, 0) + 1;").arg(k, h);
    if (entry->sameKeyColumn) {
        const QString column = QString::fromLatin1(entry->sameKeyColumn);
        psql += QString(" IF (EXISTS (SELECT 1 FROM %1 WHERE %2 = :%3)) THEN SELECT %4 FROM %1 INTO :%3;")
                    .arg(table, column, k,
                         fromSequence ? QString("GEN_ID(%1, MAX(%2) - :%3 + 1)").arg(sequence, column, k)
                                      : QString("MAX(%1) + 1").arg(column));
    }
    return psql;
}

bool createMissing(Database& db)
{
    for (const SequencedTable& entry : kTables) {
        const QString sequence = QString::fromLatin1(entry.sequence);
        if (exists(db, sequence))
            continue;
        try {
            db.executeAlone(createStatements(sequence));
        } catch (const DatabaseError& e) {
            // Another program opening the database at the same moment may have created it first.
            if (exists(db, sequence))
                continue;
            if (e.status().has(isc_dyn_no_priv) || e.status().has(isc_no_priv))
                return false;
            throw;
        }
        // Taking one key sets the sequence past the rows the table holds.
        db.execute("EXECUTE BLOCK AS DECLARE K INTEGER; DECLARE H INTEGER; BEGIN"
                   + takeKeyPsql(QString::fromLatin1(entry.table), "K", "H") + " END");
    }
    return true;
}

QStringList creationStatements()
{
    QStringList statements;
    for (const SequencedTable& entry : kTables)
        statements << createStatements(QString::fromLatin1(entry.sequence));
    return statements;
}

}
