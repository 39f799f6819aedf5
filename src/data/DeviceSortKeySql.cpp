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
    // The customer's value: a customer number stored twice has two rows, of which the key holds
    // the first (the list then shows the device once per row).
    bool ofCustomer = false;
};

const QList<StoredKey>& storedKeys()
{
    static const QList<StoredKey> keys = {
        // The list's expression casts the number to this.
        {"KUNDENNR", {}, {}, "VARCHAR(35)", true},
        {"NACHNAME", "T_ADRESSEN", "NACHNAME", {}, true},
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
const QStringList kReferences = {"ID_PID", "ID_KUNDE", "ID_DEV", "ID_DAT", "ID_ORT"};

// A table the keys come from. A change to one of its rows only leaves a note; the next program
// that sorts refreshes the devices of every note in a transaction of its own (catch-up). Writing
// the keys in the changing transaction would cost every import's record a refresh, and would hold
// the keys of every device of a changed type until that program commits, so that another program
// storing a test for one of them meanwhile would fail on them.
struct KeySource {
    QString table;
    QString key;
    QStringList watched;
    // Whether devices refer to a new row's key (:REF) before it was there: only then does a new row
    // matter (an import storing a new device type leaves no note). Empty: every new row does.
    QString referredTo;
    // What the catch-up runs for a note of a row (:REF: the row's key; null for the result code,
    // which is no number).
    QString refresh;
};

// The keys of the devices under condition computed anew; devices without keys get them when
// told to.
QString mergeKeys(const QString& condition, bool addMissing);

const QList<KeySource>& keySources()
{
    static const QString referredDirectly = QStringLiteral("EXISTS (SELECT 1 FROM T_DATEN_SORT s WHERE s.%1 = :REF)");
    static const QString referredViaType = QStringLiteral(
        "EXISTS (SELECT 1 FROM T_DATEN_SORT s INNER JOIN T_DEVICE c ON c.ID = s.ID_DEV WHERE c.%1 = :REF)");
    static const QString ofType = QStringLiteral("a.ID_DEV IN (SELECT t.ID FROM T_DEVICE t WHERE t.%1 = :REF)");
    static const QList<KeySource> sources = {
        {"T_DATEN", "ID", kReferences, {}, "EXECUTE PROCEDURE P_DATEN_SORT(:REF);"},
        // Customers are found by their number, which the devices refer to.
        {"T_ADRESSEN", "ID_KUNDE", {"KUNDENNR", "NACHNAME"}, "EXISTS (SELECT 1 FROM T_DATEN a WHERE a.ID_KUNDE = :REF)",
         mergeKeys("a.ID_KUNDE = :REF", false)},
        // The devices whose current test it is, as far as the keys know: a device that has just
        // been given another test has a note of its own.
        {"T_PDATEN", "ID", {"PDATUM", "POK"}, referredDirectly.arg("ID_DAT"),
         "FOR SELECT s.ID FROM T_DATEN_SORT s WHERE s.ID_DAT = :REF INTO :DEVICE DO"
         " EXECUTE PROCEDURE P_DATEN_SORT(:DEVICE);"},
        {"T_DEVICE", "ID", {"SERIENNR", "GERAETEBEZ", "TYP", "HERSTELLER", "ID_NORM", "ID_SK", "ID_INTERV"},
         referredDirectly.arg("ID_DEV"), mergeKeys("a.ID_DEV = :REF", false)},
        {"T_ORT", "ID", {"ORT", "GEBAEUDE", "RAUM", "ETAGE"}, referredDirectly.arg("ID_ORT"),
         mergeKeys("a.ID_ORT = :REF", false)},
        {"T_NORM", "ID", {"NORM"}, referredViaType.arg("ID_NORM"), mergeKeys(ofType.arg("ID_NORM"), false)},
        {"T_SK", "ID", {"KLASSE"}, referredViaType.arg("ID_SK"), mergeKeys(ofType.arg("ID_SK"), false)},
        {"T_INTERVALL", "ID", {"INTVTXT", "INTVINT"}, referredViaType.arg("ID_INTERV"),
         mergeKeys(ofType.arg("ID_INTERV"), false)},
        {"T_PRERG", "ERGWERT", {"ERGTXT"}, {}, mergeKeys("a.ID_DAT IS NOT NULL", false)},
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
        if (key.ofCustomer) {
            // One row per device, also where a customer number is stored twice.
            values << "(SELECT FIRST 1 " + expression
                    + " FROM T_ADRESSEN b WHERE b.ID_KUNDE = a.ID_KUNDE ORDER BY b.ID) AS " + key.field;
        } else {
            values << expression + " AS " + key.field;
            expressions += expression + u' ';
        }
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
    return "CREATE PROCEDURE P_DATEN_SORT (DEVICE INTEGER) AS BEGIN " + mergeKeys("a.ID = :DEVICE", true)
        + " IF (NOT EXISTS (SELECT 1 FROM T_DATEN WHERE ID = :DEVICE)) THEN DELETE FROM T_DATEN_SORT WHERE ID = :DEVICE;"
          " END";
}

// Refreshes the devices of every note it sees and deletes those notes; notes written meanwhile
// stay for the next time.
QString catchUpProcedure()
{
    QString body = "CREATE PROCEDURE P_DATEN_SORT_CATCH_UP AS DECLARE SOURCE VARCHAR(31); DECLARE REF INTEGER;"
                   " DECLARE DEVICE INTEGER; BEGIN FOR SELECT SOURCE, REF FROM T_DATEN_SORT_STALE"
                   " INTO :SOURCE, :REF AS CURSOR note DO BEGIN";
    for (const KeySource& source : keySources())
        body += " IF (SOURCE = '" + source.table + "') THEN BEGIN " + source.refresh + " END";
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
    for (const KeySource& source : keySources()) {
        // A key that is no number (the result code) notes every device.
        const bool numbered = source.key.startsWith("ID");
        const auto note = [&source, numbered](const QString& row) {
            return "INSERT INTO T_DATEN_SORT_STALE (SOURCE, REF) VALUES ('" + source.table + "', "
                + (numbered ? row : QStringLiteral("NULL")) + ");";
        };
        const QString newRow = "NEW." + source.key;
        const QString onInsert = source.referredTo.isEmpty()
            ? note(newRow)
            : "IF (" + QString(source.referredTo).replace(":REF", newRow) + ") THEN " + note(newRow);
        statements << "CREATE TRIGGER " + triggerName(source.table) + " FOR " + source.table
                + " AFTER INSERT OR UPDATE OR DELETE AS BEGIN IF (INSERTING) THEN BEGIN " + onInsert + " END ELSE IF ("
                + changed(QStringList{source.key} + source.watched) + ") THEN BEGIN"
                + (numbered ? forOldAndNew(source.key, note) : " " + note("NULL")) + " END END";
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
    QStringList columns = {"ID INTEGER NOT NULL PRIMARY KEY", "ID_PID INTEGER NOT NULL", "ID_KUNDE INTEGER",
                           "ID_DEV INTEGER", "ID_DAT INTEGER", "ID_ORT INTEGER"};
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
            // Notes of changed rows (see KeySource).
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

const QStringList& customerFields()
{
    static const QStringList names = [] {
        QStringList names;
        for (const StoredKey& key : storedKeys())
            if (key.ofCustomer)
                names << key.field;
        return names;
    }();
    return names;
}

QString ownTrigger()
{
    return triggerName(QStringLiteral("T_DATEN"));
}

QString catchUp()
{
    return QStringLiteral("EXECUTE PROCEDURE P_DATEN_SORT_CATCH_UP");
}

}
