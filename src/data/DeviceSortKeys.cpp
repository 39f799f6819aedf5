#include "data/DeviceSortKeys.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/DeviceSortKeySql.h"
#include "data/OtherPrograms.h"
#include "data/Schema.h"
#include "data/SqlStatement.h"

#include <QHash>
#include <QLoggingCategory>

namespace {
// Quiet unless asked for (QT_LOGGING_RULES="qx.sortkeys.debug=true"): a refresh left for later is
// no news for a user, and qxtool's error output is read by scripts.
Q_LOGGING_CATEGORY(lcSortKeys, "qx.sortkeys", QtWarningMsg)

// The type of a stored column, as declared (texts with their character set).
QString declaredType(int type, const QVariant& length, const QVariant& characterSet)
{
    const QString set = characterSet.isNull() ? QString() : " CHARACTER SET " + characterSet.toString().trimmed();
    switch (type) {
    case 37:
        return "VARCHAR(" + length.toString() + ")" + set;
    case 14:
        return "CHAR(" + length.toString() + ")" + set;
    case 12:
        return "DATE";
    case 35:
        return "TIMESTAMP";
    case 8:
        return "INTEGER";
    case 7:
        return "SMALLINT";
    default:
        return {};
    }
}

// The declared type of every column of the database's tables, by "TABLE.COLUMN".
QHash<QString, QString> columnTypes(Database& db)
{
    QHash<QString, QString> types;
    const QList<QVariantList> rows = SqlStatement(db,
                                                  "SELECT TRIM(rf.RDB$RELATION_NAME) || '.' || TRIM(rf.RDB$FIELD_NAME),"
                                                  " f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, cs.RDB$CHARACTER_SET_NAME"
                                                  " FROM RDB$RELATION_FIELDS rf"
                                                  " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
                                                  " LEFT JOIN RDB$CHARACTER_SETS cs"
                                                  " ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
                                                  " WHERE f.RDB$FIELD_SCALE = 0")
                                         .selectRows(noParams);
    for (const QVariantList& row : rows)
        types.insert(row.value(0).toString(), declaredType(row.value(1).toInt(), row.value(2), row.value(3)));
    return types;
}

bool hasNotes(Database& db)
{
    return !SqlStatement(db, "SELECT FIRST 1 1 FROM T_DATEN_SORT_STALE").selectRows(noParams).isEmpty();
}
}

namespace devicesortkeys {

const QStringList& fields()
{
    return devicesortkeysql::fields();
}

bool kept(Database& db)
{
    return !SqlStatement(db,
                         "SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + devicesortkeysql::ownTrigger()
                             + "' AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0")
                .selectRows(noParams)
                .isEmpty();
}

bool bringUpToDate(Database& db)
{
    if (!kept(db))
        return false;
    // Seen by this program's transaction: a note it wrote itself and has not committed yet keeps
    // the keys behind until it has.
    if (!hasNotes(db))
        return true;
    try {
        // Committed at once: the refreshed keys hold no device for long.
        db.executeAlone({devicesortkeysql::catchUp()}, Database::Wait::No);
    } catch (const DatabaseError& e) {
        // Another program refreshes the same keys at this moment: the notes it leaves are done later.
        qCDebug(lcSortKeys) << "Sortierschlüssel nicht nachgeführt:" << e.what();
        return false;
    }
    return !hasNotes(db);
}

bool sortable(Database& db, const QString& field)
{
    if (!fields().contains(field))
        return false;
    if (devicesortkeysql::customerFields().contains(field)
        && !SqlStatement(db, "SELECT FIRST 1 1 FROM T_ADRESSEN GROUP BY ID_KUNDE HAVING COUNT(*) > 1")
                .selectRows(noParams)
                .isEmpty())
        return false;
    return bringUpToDate(db);
}

bool add(Database& db)
{
    if (kept(db))
        return false;
    // A program that has the database open knows its tables without these triggers: what it
    // writes would leave the keys behind.
    if (!otherprograms::noneAttached(db))
        return false;
    try {
        // Rows go into a table only after its definition is committed. The triggers come with
        // the filling, so keys are kept from the moment they are complete, and a filling that
        // failed is done again at the next opening.
        if (!schema::hasTable(db, QStringLiteral("T_DATEN_SORT"))) {
            const QStringList table = devicesortkeysql::tableStatements(columnTypes(db));
            if (table.isEmpty())
                return false;
            db.executeAlone(table, Database::Wait::No);
        }
        db.executeAlone(devicesortkeysql::fillingStatements(), Database::Wait::No);
    } catch (const DatabaseError& e) {
        // A read-only file, an account that may not change tables, or another program that came
        // in meanwhile: the list sorts as it did without the keys.
        qCWarning(lcSortKeys) << "Sortierschlüssel nicht angelegt:" << e.what();
        return false;
    }
    return true;
}

}
