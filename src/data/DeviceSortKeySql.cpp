#include "data/DeviceSortKeySql.h"

#include "data/SortedDeviceListSelect.h"

#include <functional>

namespace {
struct StoredKey {
    QString field;
    // Where the column's type comes from, so a key holds whatever the database's own column holds
    // (older databases may have other text lengths); or the type itself.
    QString table;
    QString column;
    QString type;
};

const QList<StoredKey>& storedKeys()
{
    static const QList<StoredKey> keys = {
        {"SERIENNR", "T_DEVICE", "SERIENNR", {}},
        {"GERAETEBEZ", "T_DEVICE", "GERAETEBEZ", {}},
        {"TYP", "T_DEVICE", "TYP", {}},
        {"HERSTELLER", "T_DEVICE", "HERSTELLER", {}},
        {"PDATUM", "T_PDATEN", "PDATUM", {}},
        // A date plus days is of the date's type.
        {"NEXT", "T_PDATEN", "PDATUM", {}},
        // The list's expression casts the result text to this.
        {"ERGTXT", {}, {}, "VARCHAR(20)"},
        {"KLASSE", "T_SK", "KLASSE", {}},
        {"NORM", "T_NORM", "NORM", {}},
        {"ORT", "T_ORT", "ORT", {}},
        {"GEBAEUDE", "T_ORT", "GEBAEUDE", {}},
        {"RAUM", "T_ORT", "RAUM", {}},
        {"ETAGE", "T_ORT", "ETAGE", {}},
        {"INTVTXT", "T_INTERVALL", "INTVTXT", {}},
    };
    return keys;
}

// The device's own references, kept beside its keys to find the devices a change elsewhere touches.
const QStringList kReferences = {"ID_PID", "ID_DEV", "ID_DAT", "ID_ORT"};

// A device's own rows: a change refreshes its keys in the same transaction. Only that device's
// keys are written, which a program writing that device's rows holds anyway.
const QString kOwnTrigger = QStringLiteral("T_DATEN_SORT_BY_T_DATEN");
const QString kCurrentTestTrigger = QStringLiteral("T_DATEN_SORT_BY_T_PDATEN");

// A row that many devices refer to (a device type, a location, a class...): a change leaves a
// note of it, and the devices' keys are refreshed by the next program that sorts by them, in a
// transaction of its own. Refreshing them in the changing transaction would hold the keys of
// every device of a type until that program commits, and another program storing a test for one
// of them meanwhile would fail on them.
struct SharedSource {
    QString table;
    QString key;
    QStringList watched;
    // The devices a row touches (:REF: the row's key), among the stored keys (whether there are
    // any) and among the devices (which to refresh, all in one statement); every device with a
    // test when the key is no number.
    QString devices;
    QString condition;
};

const QList<SharedSource>& sharedSources()
{
    static const QString direct = QStringLiteral("SELECT s.ID FROM T_DATEN_SORT s WHERE s.%1 = :REF");
    static const QString viaType
        = QStringLiteral("SELECT s.ID FROM T_DATEN_SORT s INNER JOIN T_DEVICE c ON c.ID = s.ID_DEV WHERE c.%1 = :REF");
    static const QString ofType = QStringLiteral("a.ID_DEV IN (SELECT t.ID FROM T_DEVICE t WHERE t.%1 = :REF)");
    static const QList<SharedSource> sources = {
        {"T_DEVICE", "ID", {"SERIENNR", "GERAETEBEZ", "TYP", "HERSTELLER", "ID_NORM", "ID_SK", "ID_INTERV"},
         direct.arg("ID_DEV"), "a.ID_DEV = :REF"},
        {"T_ORT", "ID", {"ORT", "GEBAEUDE", "RAUM", "ETAGE"}, direct.arg("ID_ORT"), "a.ID_ORT = :REF"},
        {"T_NORM", "ID", {"NORM"}, viaType.arg("ID_NORM"), ofType.arg("ID_NORM")},
        {"T_SK", "ID", {"KLASSE"}, viaType.arg("ID_SK"), ofType.arg("ID_SK")},
        {"T_INTERVALL", "ID", {"INTVTXT", "INTVINT"}, viaType.arg("ID_INTERV"), ofType.arg("ID_INTERV")},
        {"T_PRERG", "ERGWERT", {"ERGTXT"}, "SELECT s.ID FROM T_DATEN_SORT s WHERE s.ID_DAT IS NOT NULL",
         "a.ID_DAT IS NOT NULL"},
    };
    return sources;
}

QString triggerName(const QString& table)
{
    return "T_DATEN_SORT_BY_" + table;
}

// "NEW.x IS DISTINCT FROM OLD.x OR ..." over columns.
QString changed(const QStringList& columns)
{
    QStringList tests;
    for (const QString& column : columns)
        tests << "NEW." + column + " IS DISTINCT FROM OLD." + column;
    return tests.join(" OR ");
}

QStringList storedColumns()
{
    QStringList columns = {"ID"};
    columns << kReferences << devicesortkeysql::fields();
    return columns;
}

// Each device's keys as the list computes them.
QString keysSelect()
{
    QStringList values = {"a.ID"};
    QString expressions;
    for (const QString& reference : kReferences)
        values << "a." + reference;
    for (const StoredKey& key : storedKeys()) {
        const QString expression = sorteddevicelistselect::expression(key.field);
        values << expression + " AS " + key.field;
        expressions += expression + u' ';
    }
    return "SELECT " + values.join(", ") + " FROM T_DATEN a "
        + sorteddevicelistselect::joinsNeededBy(expressions).join(u' ');
}

// The keys of the devices under condition computed anew; devices without keys get them when
// told to.
QString mergeKeys(const QString& condition, bool addMissing)
{
    QStringList assignments;
    QStringList sources;
    for (const QString& column : storedColumns()) {
        if (column != "ID")
            assignments << column + " = k." + column;
        sources << "k." + column;
    }
    QString merge = "MERGE INTO T_DATEN_SORT s USING (" + keysSelect() + " WHERE " + condition
        + ") k ON s.ID = k.ID WHEN MATCHED THEN UPDATE SET " + assignments.join(", ");
    if (addMissing)
        merge += " WHEN NOT MATCHED THEN INSERT (" + storedColumns().join(", ") + ") VALUES (" + sources.join(", ") + ")";
    return merge + ";";
}

QString refreshProcedure()
{
    return "CREATE PROCEDURE P_DATEN_SORT (DEVICE INTEGER) AS BEGIN " + mergeKeys("a.ID = :DEVICE", true) + " END";
}

// Refreshes the devices of every note it sees, each note's in one statement, and deletes those
// notes; notes written meanwhile stay for the next time.
QString catchUpProcedure()
{
    QString body = "CREATE PROCEDURE P_DATEN_SORT_CATCH_UP AS DECLARE SOURCE VARCHAR(31); DECLARE REF INTEGER;"
                   " BEGIN FOR SELECT SOURCE, REF FROM T_DATEN_SORT_STALE INTO :SOURCE, :REF AS CURSOR note DO BEGIN";
    for (const SharedSource& source : sharedSources())
        body += " IF (SOURCE = '" + source.table + "') THEN " + mergeKeys(source.condition, false);
    return body + " DELETE FROM T_DATEN_SORT_STALE WHERE CURRENT OF note; END END";
}

// The statement for the old row's key and, when it differs, the new row's: a key that is null
// (the old row of an insert, the new one of a delete) is left out, as a comparison with it would
// match nothing but may still read every null in an index.
QString forOldAndNew(const QString& key, const std::function<QString(const QString& row)>& statement)
{
    return " IF (OLD." + key + " IS NOT NULL) THEN " + statement("OLD." + key) + " IF (NEW." + key
        + " IS NOT NULL AND NEW." + key + " IS DISTINCT FROM OLD." + key + ") THEN " + statement("NEW." + key);
}

QStringList triggers()
{
    QStringList statements;
    statements << "CREATE TRIGGER " + kOwnTrigger
            + " FOR T_DATEN AFTER INSERT OR UPDATE OR DELETE AS BEGIN"
              " IF (DELETING OR (UPDATING AND NEW.ID <> OLD.ID)) THEN DELETE FROM T_DATEN_SORT WHERE ID = OLD.ID;"
              " IF (INSERTING OR (UPDATING AND (NEW.ID <> OLD.ID OR "
            + changed(kReferences) + "))) THEN EXECUTE PROCEDURE P_DATEN_SORT(NEW.ID); END";
    const auto refreshDevicesOfTest = [](const QString& test) {
        return "FOR SELECT s.ID FROM T_DATEN_SORT s WHERE s.ID_DAT = " + test
            + " INTO :DEVICE DO EXECUTE PROCEDURE P_DATEN_SORT(:DEVICE);";
    };
    statements << "CREATE TRIGGER " + kCurrentTestTrigger
            + " FOR T_PDATEN AFTER INSERT OR UPDATE OR DELETE AS DECLARE DEVICE INTEGER; BEGIN IF (NOT UPDATING OR "
            + changed({"ID", "PDATUM", "POK"}) + ") THEN BEGIN" + forOldAndNew("ID", refreshDevicesOfTest) + " END END";
    for (const SharedSource& source : sharedSources()) {
        // A key that is no number (the result code) notes every device.
        const bool numbered = source.key == "ID";
        const auto note = [&source, numbered](const QString& row) {
            return "INSERT INTO T_DATEN_SORT_STALE (SOURCE, REF) VALUES ('" + source.table + "', "
                + (numbered ? row : QStringLiteral("NULL")) + ");";
        };
        // A new row matters only to devices that referred to its key before it was there: an
        // import storing its new device types leaves no note for each of them.
        const QString devicesOfNewRow = QString(source.devices).replace(":REF", "NEW." + source.key);
        statements << "CREATE TRIGGER " + triggerName(source.table) + " FOR " + source.table
                + " AFTER INSERT OR UPDATE OR DELETE AS BEGIN IF (INSERTING) THEN BEGIN IF (EXISTS ("
                + devicesOfNewRow + ")) THEN " + note("NEW." + source.key) + " END ELSE IF ("
                + changed(QStringList{source.key} + source.watched) + ") THEN BEGIN"
                + (numbered ? forOldAndNew("ID", note) : " " + note("NULL")) + " END END";
    }
    return statements;
}


}

namespace devicesortkeysql {

const QStringList& fields()
{
    static const QStringList names = [] {
        QStringList names;
        for (const StoredKey& key : storedKeys())
            names << key.field;
        return names;
    }();
    return names;
}

QStringList tableStatements(const QHash<QString, QString>& types)
{
    QStringList columns = {"ID INTEGER NOT NULL PRIMARY KEY", "ID_PID INTEGER NOT NULL", "ID_DEV INTEGER",
                           "ID_DAT INTEGER", "ID_ORT INTEGER"};
    for (const StoredKey& key : storedKeys()) {
        const QString type = key.type.isEmpty() ? types.value(key.table + u'.' + key.column) : key.type;
        if (type.isEmpty())
            return {};
        columns << key.field + u' ' + type;
    }
    return {"CREATE TABLE T_DATEN_SORT (" + columns.join(", ") + ")",
            // The triggers find the devices a changed type, test or location belongs to.
            "CREATE INDEX T_DATEN_SORT_ID_DEV ON T_DATEN_SORT (ID_DEV)",
            "CREATE INDEX T_DATEN_SORT_ID_DAT ON T_DATEN_SORT (ID_DAT)",
            "CREATE INDEX T_DATEN_SORT_ID_ORT ON T_DATEN_SORT (ID_ORT)",
            // Notes of changed rows that many devices share (see SharedSource).
            "CREATE TABLE T_DATEN_SORT_STALE (SOURCE VARCHAR(31) NOT NULL, REF INTEGER)"};
}

QStringList fillingStatements()
{
    return QStringList{"DELETE FROM T_DATEN_SORT",
                       "INSERT INTO T_DATEN_SORT (" + storedColumns().join(", ") + ") " + keysSelect(),
                       refreshProcedure(), catchUpProcedure(),
                       // Every account of a server database writes devices and sorts the list,
                       // not only the one that added the keys.
                       "GRANT ALL ON T_DATEN_SORT TO PUBLIC", "GRANT ALL ON T_DATEN_SORT_STALE TO PUBLIC",
                       "GRANT EXECUTE ON PROCEDURE P_DATEN_SORT TO PUBLIC",
                       "GRANT EXECUTE ON PROCEDURE P_DATEN_SORT_CATCH_UP TO PUBLIC"}
        + triggers();
}

QString ownTrigger()
{
    return kOwnTrigger;
}

QString catchUp()
{
    return QStringLiteral("EXECUTE PROCEDURE P_DATEN_SORT_CATCH_UP");
}

}
