/*
 * Writes the SQL of every data set: a select, plus insert, modify, delete and refresh statements
 * that TableSql generates from column lists. Each function then adjusts which columns each
 * statement writes and which values the engine supplies. Parameters are named after columns, and
 * OLD_ before the key names the key as it was read. The device list's select is assembled from a
 * column list, a list of joins and a customer condition, so other code can reuse the same source.
 * The next-date, failure and result-text expressions are shared by the device list, the device
 * tests and the summary.
 */
#include "data/DataModuleSql.h"

#include "data/TestResult.h"

#include <QHash>
#include <QStringList>

namespace {

/// Statements of a table written column by column: insert from the row, modify where the key
/// had its read value, delete and refresh by key. `fixed` gives columns the database fills.
struct TableSql
{
    QString table;
    QStringList columns;
    QString key;
    // whole() fills every list with all columns, and the functions below narrow or replace them;
    // build uses columns only for the default select.
    QStringList insertColumns;
    QStringList modifyColumns;
    QStringList refreshColumns;
    QHash<QString, QString> insertFixed;
    QHash<QString, QString> modifyFixed;

    // A fixed column gets its SQL expression (USRNAME becomes USER). Any other column gets the
    // parameter named after it (PLZ becomes :PLZ).
    static QString valueOf(const QString& column, const QHash<QString, QString>& fixed)
    {
        return fixed.value(column, ":" + column);
    }

    // Example for whole("T_ORDNER", "ID", {"ID", "ORDNER"}): insert "INSERT INTO T_ORDNER (ID,
    // ORDNER) VALUES (:ID, :ORDNER)", modify "UPDATE T_ORDNER SET ID = :ID, ORDNER = :ORDNER WHERE
    // ID = :OLD_ID", remove "DELETE FROM T_ORDNER WHERE ID = :OLD_ID", refresh "SELECT ID, ORDNER
    // FROM T_ORDNER WHERE ID = :ID".
    DataSetSql build(QString select = {}) const
    {
        DataSetSql sql;
        sql.select = select.isEmpty() ? "SELECT " + columns.join(", ") + " FROM " + table : select;
        QStringList values;
        for (const QString& c : insertColumns)
            values << valueOf(c, insertFixed);
        sql.insert = "INSERT INTO " + table + " (" + insertColumns.join(", ") + ") VALUES (" + values.join(", ") + ")";
        QStringList sets;
        for (const QString& c : modifyColumns)
            sets << c + " = " + valueOf(c, modifyFixed);
        // Modify and delete find the row by its key as read (:OLD_), so a modify may change the
        // key itself. Refresh looks the row up by the key's current value.
        sql.modify = "UPDATE " + table + " SET " + sets.join(", ") + " WHERE " + key + " = :OLD_" + key;
        sql.remove = "DELETE FROM " + table + " WHERE " + key + " = :OLD_" + key;
        sql.refresh = "SELECT " + refreshColumns.join(", ") + " FROM " + table + " WHERE " + key + " = :" + key;
        return sql;
    }
};

// Every statement covers all columns and nothing is fixed. Callers that pass no columns set the
// statement lists they need themselves.
TableSql whole(const QString& table, const QString& key, const QStringList& columns)
{
    return TableSql{table, columns, key, columns, columns, columns, {}, {}};
}

// Audit columns the engine fills: the connected user and the time of the statement.
const QHash<QString, QString> kAuditByDatabase = {{"USRNAME", "USER"}, {"LOGINTIME", "CURRENT_TIMESTAMP"}};

}

namespace datamodulesql {

DataSetSql customers()
{
    const QStringList columns
        = {"ID",  "ANREDE", "VORNAME", "NACHNAME", "ZUSATZ",  "STRASSE",   "PLZ",      "ORT",
           "TEL", "MOBIL",  "MAIL",    "WEB",      "USRNAME", "LOGINTIME", "ID_KUNDE", "KUNDENNR"};
    TableSql t = whole("T_ADRESSEN", "ID", columns);
    // The insert passes the key the program computed, so the stored row is the one it looks for.
    t.insertFixed = {{"USRNAME", "USER"}, {"LOGINTIME", "CURRENT_DATE"}};
    // Modify leaves ID alone and still finds the row by OLD_ID.
    t.modifyColumns = columns.mid(1);
    return t.build("SELECT " + columns.join(", ") + " FROM T_ADRESSEN ORDER BY KUNDENNR");
}

DataSetSql deviceTypes()
{
    // No default select: the join below supplies the read columns, and the insert, modify and
    // refresh lists are set here.
    TableSql t = whole("T_DEVICE", "ID", {});
    t.insertColumns = {"ID",  "GERAETEBEZ", "HERSTELLER", "LAENGE",  "NENNI", "NENNPWR",   "NENNU",      "SERIENNR",
                       "TYP", "USRNAME",    "LOGINTIME",  "ID_NORM", "ID_SK", "ID_INTERV", "MESSUNGOPT", "MESSUNG"};
    t.insertFixed = {{"USRNAME", "USER"}, {"LOGINTIME", "CURRENT_DATE"}};
    t.modifyColumns = t.insertColumns.mid(1);
    // Refresh also reads SK and VDE, which insert and modify never write.
    t.refreshColumns
        = {"ID",  "SERIENNR", "GERAETEBEZ", "TYP",       "HERSTELLER", "NENNU", "NENNI",     "NENNPWR",    "SK",
           "VDE", "LAENGE",   "USRNAME",    "LOGINTIME", "ID_NORM",    "ID_SK", "ID_INTERV", "MESSUNGOPT", "MESSUNG"};
    return t.build(
        "SELECT a.GERAETEBEZ, a.HERSTELLER, a.ID, a.LAENGE, a.NENNI, a.NENNPWR, a.NENNU, a.SERIENNR, a.MESSUNG,"
        " a.MESSUNGOPT, b.KLASSE, a.TYP, a.SK, a.VDE, c.NORM, a.USRNAME, a.LOGINTIME, a.ID_NORM, a.ID_SK,"
        " a.ID_INTERV, d.INTVTXT"
        " FROM T_DEVICE a INNER JOIN T_SK b ON a.ID_SK = b.ID INNER JOIN T_NORM c ON a.ID_NORM = c.ID"
        " INNER JOIN T_INTERVALL d ON a.ID_INTERV = d.ID ORDER BY a.ID");
}

DataSetSql importFolder()
{
    return whole("T_ORDNER", "ID", {"ID", "ORDNER"}).build();
}

DataSetSql deviceList()
{
    TableSql t = whole("T_DATEN", "ID", {});
    // Only device, location and the audit columns are written. With no fixed values, LOGINTIME and
    // USRNAME come from the row.
    t.insertColumns = t.modifyColumns = {"ID_DEV", "ID_ORT", "LOGINTIME", "USRNAME"};
    // Refresh reads T_DATEN alone, so joined columns (customer, test, result) keep their old
    // values until the list is reopened.
    t.refreshColumns = {"ID", "PID", "ID_PID", "ID_KUNDE", "ID_DAT", "ID_DEV", "USRNAME", "LOGINTIME", "ID_ORT"};
    return t.build("SELECT " + deviceListSelectList().join(", ") + " " + deviceListSource());
}

QStringList deviceListSelectList()
{
    // NEXT, PROT and ERGTXT are computed. NEXT is the date of the current test d plus the interval
    // h.INTVINT. PROT is PID '.' test index. ERGTXT is resultText over test d and result code j.
    return {"a.ID",
            "a.ID_DAT",
            "a.ID_DEV",
            "a.ID_KUNDE",
            "a.LOGINTIME",
            "a.USRNAME",
            "a.PID",
            "a.ID_PID",
            "a.ID_ORT",
            "b.ID_KUNDE",
            "b.NACHNAME",
            "CAST(b.KUNDENNR AS VARCHAR(35)) AS KUNDENNR",
            "c.GERAETEBEZ",
            "c.ID",
            "c.ID_INTERV",
            "c.ID_NORM",
            "c.ID_SK",
            "c.SERIENNR",
            "c.SK",
            "c.TYP",
            "c.VDE",
            "c.HERSTELLER",
            "c.LAENGE",
            "c.NENNI",
            "c.NENNPWR",
            "c.NENNU",
            "c.MESSUNG",
            "c.MESSUNGOPT",
            "d.ID",
            "d.ID_PIDIND",
            "d.PDATUM",
            "d.ID_PIDIND",
            "d.ID_PRUEFER",
            "d.POK",
            "e.ID",
            "e.NORM",
            "f.ID",
            "f.KLASSE",
            "g.ID",
            "g.ORT",
            "g.GEBAEUDE",
            "g.ETAGE",
            "g.RAUM",
            "h.ID",
            "h.INTERV",
            "h.INTVTXT",
            "h.INTVINT",
            nextTestDate("d.PDATUM", "h.INTVINT") + " AS NEXT",
            "CAST(a.PID || '.' || d.ID_PIDIND AS VARCHAR(47)) AS PROT",
            "i.ID",
            "i.PRNAMEKURZ",
            resultText("d", "j") + " AS ERGTXT",
            "j.ERGWERT"};
}

const QList<DeviceListJoin>& deviceListJoins()
{
    // Each join's via alias is a or an alias joined earlier in the list. d is the test
    // T_DATEN.ID_DAT points at, and i and j hang off that test.
    static const QList<DeviceListJoin> joins = {
        {u'b', u'a', "LEFT OUTER JOIN T_ADRESSEN b ON a.ID_KUNDE = b.ID_KUNDE"},
        {u'c', u'a', "LEFT OUTER JOIN T_DEVICE c ON c.ID = a.ID_DEV"},
        {u'd', u'a', "LEFT OUTER JOIN T_PDATEN d ON d.ID = a.ID_DAT"},
        {u'e', u'c', "LEFT OUTER JOIN T_NORM e ON e.ID = c.ID_NORM"},
        {u'f', u'c', "LEFT OUTER JOIN T_SK f ON f.ID = c.ID_SK"},
        {u'g', u'a', "LEFT OUTER JOIN T_ORT g ON g.ID = a.ID_ORT"},
        {u'h', u'c', "LEFT OUTER JOIN T_INTERVALL h ON h.ID = c.ID_INTERV"},
        {u'i', u'd', "LEFT OUTER JOIN T_PRUEFER i ON i.ID = d.ID_PRUEFER"},
        {u'j', u'd', "LEFT OUTER JOIN T_PRERG j ON j.ERGWERT = d.POK"},
    };
    return joins;
}

QString deviceListSource()
{
    QStringList joins;
    for (const DeviceListJoin& join : deviceListJoins())
        joins << join.clause;
    // Yields "FROM T_DATEN a LEFT OUTER JOIN T_ADRESSEN b ON … LEFT OUTER JOIN T_PRERG j ON
    // j.ERGWERT = d.POK WHERE b.ID_KUNDE IS NOT NULL ORDER BY a.ID_PID".
    return "FROM T_DATEN a " + joins.join(u' ') + " " + deviceListCustomerCondition() + " ORDER BY a.ID_PID";
}

QString deviceListCustomerCondition()
{
    // The customer join is an inner join, written so: devices come in key order straight from the
    // index instead of sorting the whole list at every activation.
    return "WHERE b.ID_KUNDE IS NOT NULL";
}

DataSetSql deviceTests()
{
    TableSql t = whole("T_PDATEN", "ID", {});
    t.insertColumns = {"ID",        "ID_PID", "ID_PIDIND",  "PDATUM", "DATEN",      "USRNAME",
                       "LOGINTIME", "POK",    "ID_PRUEFER", "PSERNR", "PAUFTRAGNR", "PCOMMENT"};
    // The engine sets user and time on insert. Modify does not list them, so they keep the values
    // of the insert.
    t.insertFixed = kAuditByDatabase;
    t.modifyColumns
        = {"DATEN", "ID", "ID_PID", "ID_PIDIND", "PDATUM", "ID_PRUEFER", "POK", "PSERNR", "PAUFTRAGNR", "PCOMMENT"};
    // The inner joins drop a test whose device, type, interval or inspector row is missing. Only
    // the result code is joined outer, so a test without a code still appears. Devices are matched
    // on ID_PID, not on ID.
    DataSetSql sql = t.build(
        "SELECT a.DATEN, a.ID, a.ID_PID, a.ID_PIDIND, a.PDATUM, a.PCOMMENT, a.ID_PRUEFER, a.POK, a.PSERNR,"
        " a.PAUFTRAGNR, b.ID, b.ID_PID, b.PID, b.ID_DEV, b.PID, b.ID_ORT, c.ID, c.ID_INTERV,"
        " d.ID, d.INTVINT, d.INTVTXT, CAST(b.PID || '.' || a.ID_PIDIND AS VARCHAR(47)) AS PROT, "
        + nextTestDate("a.PDATUM", "d.INTVINT") + " AS PNEXT, e.ID, e.NACHNAME, " + resultText("a", "k")
        + " AS ERGTXT"
          " FROM T_PDATEN a INNER JOIN T_DATEN b ON b.ID_PID = a.ID_PID INNER JOIN T_DEVICE c ON c.ID = b.ID_DEV"
          " INNER JOIN T_INTERVALL d ON d.ID = c.ID_INTERV INNER JOIN T_PRUEFER e ON e.ID = a.ID_PRUEFER"
          " LEFT OUTER JOIN T_PRERG k ON k.ERGWERT = a.POK"
          " ORDER BY a.ID_PIDIND");
    // Refresh reads the test by its ID, with the device's location through an outer join.
    sql.refresh = "SELECT a.ID, a.ID_PID, a.ID_PIDIND, a.PDATUM, a.DATEN, a.USRNAME, a.LOGINTIME, a.POK, a.ID_PRUEFER,"
                  " a.PSERNR, a.PAUFTRAGNR, a.PCOMMENT, b.ID_ORT FROM T_PDATEN a LEFT OUTER JOIN T_DATEN b"
                  " ON b.ID_PID = a.ID_PID WHERE a.ID = :ID";
    return sql;
}

DataSetSql inspectors()
{
    TableSql t = whole("T_PRUEFER", "ID",
                       {"ID", "PRNAMEKURZ", "VORNAME", "NACHNAME", "QUALI", "USRNAME", "LOGINTIME", "ANREDE", "TITEL",
                        "PRSTR", "PRPLZ", "PRORT", "PRTEL", "PRMOBIL", "PRMAIL", "PRAUSBILD", "PRDATAUSB", "PRAN"});
    // The first 17 of the 18 columns, every one but PRAN, are inserted and refreshed; modify still
    // sets all 18.
    t.insertColumns = t.columns.mid(0, 17);
    t.refreshColumns = t.columns.mid(0, 17);
    t.insertFixed = t.modifyFixed = kAuditByDatabase;
    return t.build();
}

DataSetSql contractor()
{
    return whole("T_NEHMER", "ID_NEHMER",
                 {"ID_NEHMER", "N_NAME", "N_PRENAME", "N_STRASSE", "N_PLZ", "N_ORT", "N_TEL", "N_MOBIL", "N_MAIL",
                  "N_WEB", "USRNAME", "LOGINTIME", "N_ANSPRECHP", "N_LOGO"})
        .build();
}

DataSetSql resultTexts()
{
    // Rows are keyed by the result code ERGWERT, not by IDPRERG.
    return whole("T_PRERG", "ERGWERT", {"IDPRERG", "ERGWERT", "ERGTXT"}).build();
}

DataSetSql locations()
{
    // Only the insert takes user and time from the engine. A modify writes USRNAME and LOGINTIME
    // from the row's values.
    TableSql t = whole("T_ORT", "ID", {"ID", "ORT", "GEBAEUDE", "ETAGE", "RAUM", "USRNAME", "LOGINTIME"});
    t.insertFixed = kAuditByDatabase;
    return t.build("SELECT " + t.columns.join(", ") + " FROM T_ORT ORDER BY ID");
}

namespace {
TableSql summaryTable()
{
    // Keyed by ID_SPROT; every statement covers all twelve columns.
    return whole("T_SPROTO", "ID_SPROT",
                 {"GER_BEZ", "GER_HER", "GER_TYP", "ID_SPROT", "KUNDE", "PID", "PR_DAT", "PR_NDAT", "PR_ERG",
                  "PR_PRUEF", "S_ORT", "SERNR"});
}

// The column keeps the first characters of a result text; those of the failed text stand for it.
QString summaryResult(const QString& column)
{
    // A stored value equal to the first kSummaryResultWidth characters of the failed text reads as
    // the whole failed text; other values pass as stored. Both branches are cast to VARCHAR(20).
    return "CAST(IIF(" + column + " = '" + failedResultText.left(kSummaryResultWidth) + "', '" + failedResultText
        + "', " + column + ") AS VARCHAR(20)) AS PR_ERG";
}

QStringList summarySelectColumns(const TableSql& t, const QString& prefix)
{
    QStringList columns;
    for (const QString& c : t.columns)
        columns << (c == "PR_ERG" ? summaryResult(prefix + c) : prefix + c);
    return columns;
}
}

DataSetSql summaryRows()
{
    const TableSql t = summaryTable();
    DataSetSql sql = t.build("SELECT " + summarySelectColumns(t, {}).join(", ") + " FROM T_SPROTO");
    // Refresh reads the same expressions, so a reread PR_ERG shows as the select shows it.
    sql.refresh = "SELECT " + summarySelectColumns(t, {}).join(", ") + " FROM T_SPROTO WHERE ID_SPROT = :ID_SPROT";
    return sql;
}

DataSetSql summaryReport()
{
    const TableSql t = summaryTable();
    // Prefixed with a because the contractor table joins as b.
    const QStringList columns = summarySelectColumns(t, "a.");
    // A summary without a contractor row still lists its devices.
    return t.build("SELECT " + columns.join(", ")
                   + ", b.ID_NEHMER, b.N_LOGO, b.N_MAIL, b.N_NAME, b.N_ORT, b.N_PLZ, b.N_STRASSE, b.N_TEL"
                     " FROM T_SPROTO a LEFT OUTER JOIN T_NEHMER b ON b.ID_NEHMER = 1");
}

// Example: with date 2020-01-01 and days 365, the bounds are about -737000 and +2900000, so the
// result is 2020-12-31. With date 9999-12-31 and days 1, the upper bound is 0 and the CASE, which
// has no ELSE, gives null. A null date or a null interval also gives null.
QString nextTestDate(const QString& date, const QString& days)
{
    // The engine refuses a sum beyond its calendar for the whole statement; the distances to
    // the calendar's ends are whole numbers it can compare without that failure.
    return "CASE WHEN " + days + " BETWEEN DATEDIFF(DAY FROM " + date + " TO DATE '0001-01-01') AND DATEDIFF(DAY FROM "
        + date + " TO DATE '9999-12-31') THEN " + date + " + " + days + " END";
}

QString testFailed(const QString& test)
{
    // A non-null test ID tells a joined test row from none, so a device without a test never
    // counts as failed. A code that is null, empty or only blanks counts as missing.
    return "(" + test + ".ID IS NOT NULL AND COALESCE(TRIM(" + test + ".POK), '') = '')";
}

QString resultText(const QString& test, const QString& resultCodes)
{
    // resultCodes must be the code table joined on the test's POK. When no code row matches and
    // the test did not fail, the text is null.
    return "CAST(IIF(" + testFailed(test) + ", '" + failedResultText + "', " + resultCodes + ".ERGTXT) AS VARCHAR(20))";
}

}
