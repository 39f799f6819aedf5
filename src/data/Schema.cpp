/*
 * Creates and inspects this program's database schema. create runs the table definitions, the
 * indices and the seal and summary tables, then commits. It next adds sort keys and sequences and
 * commits again, then inserts lookup rows, norms and the seal chain's first row and commits a
 * third time. createDatabaseFile runs this on a newly made file and deletes the file if a
 * DatabaseError escapes. missingTables compares the names taken from the table definitions, plus
 * T_SPROTO, with the user tables the engine reports, and hasTable asks about one name.
 */
#include "data/Schema.h"

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/DeviceSortKeys.h"
#include "data/NormLookup.h"
#include "data/SealTables.h"
#include "data/SqlStatement.h"
#include "data/SummaryTable.h"
#include "data/TableSequences.h"

#include <QFile>

namespace {

// FLOAT columns are DOUBLE PRECISION: typed values come back exactly as entered.
const char* const kTables[] = {
    "CREATE TABLE T_ADRESSEN (ID INTEGER NOT NULL PRIMARY KEY, ANREDE VARCHAR(10), VORNAME VARCHAR(35),"
    " NACHNAME VARCHAR(35), ZUSATZ VARCHAR(35), STRASSE VARCHAR(35), PLZ VARCHAR(5), ORT VARCHAR(35),"
    " TEL VARCHAR(16), MOBIL VARCHAR(16), MAIL VARCHAR(50), WEB VARCHAR(255), USRNAME CHAR(15),"
    " LOGINTIME TIMESTAMP, ID_KUNDE INTEGER NOT NULL, KUNDENNR VARCHAR(16))",
    "CREATE TABLE T_DATEN (ID INTEGER NOT NULL PRIMARY KEY, PID VARCHAR(35), ID_PID INTEGER NOT NULL,"
    " ID_KUNDE INTEGER NOT NULL, ID_DAT INTEGER, ID_DEV INTEGER, USRNAME VARCHAR(15), LOGINTIME TIMESTAMP,"
    " ID_ORT INTEGER)",
    "CREATE TABLE T_PDATEN (ID INTEGER NOT NULL PRIMARY KEY, ID_PID INTEGER NOT NULL,"
    " ID_PIDIND INTEGER NOT NULL, PDATUM DATE, DATEN BLOB SUB_TYPE 0, USRNAME CHAR(15), LOGINTIME TIMESTAMP,"
    " POK CHAR(1), ID_PRUEFER INTEGER, PSERNR VARCHAR(25), PAUFTRAGNR VARCHAR(25), PCOMMENT VARCHAR(256))",
    "CREATE TABLE T_PROTOKOLL (IDPROT INTEGER NOT NULL PRIMARY KEY, ID_PID INTEGER NOT NULL,"
    " ID_IND INTEGER NOT NULL, ID_INDPOS INTEGER NOT NULL, PSTEP VARCHAR(30), PRMESS VARCHAR(35),"
    " PRMWERT VARCHAR(15), PRZUSATZ VARCHAR(15), PRZUSATZ1 VARCHAR(20), PRGWERT VARCHAR(15),"
    " USRNAME VARCHAR(20), LOGINTIME DATE)",
    "CREATE TABLE T_DEVICE (ID INTEGER NOT NULL PRIMARY KEY, SERIENNR VARCHAR(35), GERAETEBEZ VARCHAR(35),"
    " TYP VARCHAR(35), HERSTELLER VARCHAR(35), NENNU DOUBLE PRECISION, NENNI DOUBLE PRECISION,"
    " NENNPWR DOUBLE PRECISION, SK VARCHAR(10), VDE VARCHAR(16), LAENGE VARCHAR(15), USRNAME CHAR(15),"
    " LOGINTIME TIMESTAMP, ID_NORM INTEGER NOT NULL, ID_SK INTEGER NOT NULL, ID_INTERV INTEGER NOT NULL,"
    " MESSUNGOPT INTEGER, MESSUNG INTEGER)",
    "CREATE TABLE T_SK (ID INTEGER NOT NULL PRIMARY KEY, KLASSE VARCHAR(10))",
    "CREATE TABLE T_NORM (ID INTEGER NOT NULL PRIMARY KEY, NORM VARCHAR(15))",
    "CREATE TABLE T_INTERVALL (ID INTEGER NOT NULL PRIMARY KEY, INTERV DATE, INTVTXT VARCHAR(15),"
    " INTVINT INTEGER)",
    "CREATE TABLE T_PRUEFER (ID INTEGER NOT NULL PRIMARY KEY, PRNAMEKURZ VARCHAR(20) NOT NULL,"
    " VORNAME VARCHAR(35), NACHNAME VARCHAR(35) NOT NULL, QUALI VARCHAR(35), USRNAME CHAR(15),"
    " LOGINTIME TIMESTAMP, ANREDE VARCHAR(15), TITEL VARCHAR(15), PRSTR VARCHAR(35), PRPLZ VARCHAR(10),"
    " PRORT VARCHAR(35), PRTEL VARCHAR(25), PRMOBIL VARCHAR(20), PRMAIL VARCHAR(35), PRAUSBILD VARCHAR(25),"
    " PRDATAUSB DATE, PRAN INTEGER)",
    "CREATE TABLE T_NEHMER (ID_NEHMER INTEGER NOT NULL PRIMARY KEY, N_NAME VARCHAR(25), N_PRENAME VARCHAR(25),"
    " N_STRASSE VARCHAR(30), N_PLZ VARCHAR(5), N_ORT VARCHAR(35), N_TEL VARCHAR(20), N_MOBIL VARCHAR(20),"
    " N_MAIL VARCHAR(80), N_WEB VARCHAR(150), USRNAME VARCHAR(15), LOGINTIME TIMESTAMP,"
    " N_ANSPRECHP VARCHAR(30), N_LOGO BLOB SUB_TYPE 0)",
    "CREATE TABLE T_ORT (ID INTEGER NOT NULL PRIMARY KEY, ORT VARCHAR(35), GEBAEUDE VARCHAR(35),"
    " ETAGE VARCHAR(35), RAUM VARCHAR(35), USRNAME CHAR(15), LOGINTIME TIMESTAMP)",
    "CREATE TABLE T_PRERG (IDPRERG INTEGER NOT NULL PRIMARY KEY, ERGWERT CHAR(1), ERGTXT VARCHAR(20))",
    "CREATE TABLE T_ORDNER (ID INTEGER NOT NULL PRIMARY KEY, ORDNER VARCHAR(1024))",
};

// The statements join and filter on these columns; without them a keyed update scans the table.
const char* const kIndices[] = {
    "CREATE UNIQUE INDEX T_DATEN_ID_PID ON T_DATEN (ID_PID)",
    "CREATE INDEX T_DATEN_ID_KUNDE ON T_DATEN (ID_KUNDE)",
    // The device list's filter by "Geräte-ID" finds the device without reading every device.
    "CREATE INDEX T_DATEN_PID ON T_DATEN (PID)",
    "CREATE INDEX T_ADRESSEN_ID_KUNDE ON T_ADRESSEN (ID_KUNDE)",
    "CREATE INDEX T_ADRESSEN_KUNDENNR ON T_ADRESSEN (KUNDENNR)",
    "CREATE INDEX T_PDATEN_ID_PID ON T_PDATEN (ID_PID, ID_PIDIND)",
    // Lets the tests of a device view come in their order without sorting every test first.
    "CREATE INDEX T_PDATEN_ID_PIDIND ON T_PDATEN (ID_PIDIND)",
    "CREATE INDEX T_PROTOKOLL_ID_PID ON T_PROTOKOLL (ID_PID, ID_IND)",
    "CREATE INDEX T_PROTOKOLL_ID_INDPOS ON T_PROTOKOLL (ID_INDPOS)",
    "CREATE UNIQUE INDEX T_PRERG_ERGWERT ON T_PRERG (ERGWERT)",
    // New keys are the highest key plus 1; the engine finds the highest in a descending index
    // (an ascending one would make it read the whole table).
    "CREATE DESCENDING INDEX T_ADRESSEN_ID_DESC ON T_ADRESSEN (ID)",
    "CREATE DESCENDING INDEX T_ADRESSEN_KUNDENNR_DESC ON T_ADRESSEN (KUNDENNR)",
    "CREATE DESCENDING INDEX T_ADRESSEN_ID_KUNDE_DESC ON T_ADRESSEN (ID_KUNDE)",
    "CREATE DESCENDING INDEX T_DATEN_ID_DESC ON T_DATEN (ID)",
    "CREATE DESCENDING INDEX T_PDATEN_ID_DESC ON T_PDATEN (ID)",
    "CREATE DESCENDING INDEX T_PROTOKOLL_IDPROT_DESC ON T_PROTOKOLL (IDPROT)",
    "CREATE DESCENDING INDEX T_DEVICE_ID_DESC ON T_DEVICE (ID)",
    "CREATE DESCENDING INDEX T_PRUEFER_ID_DESC ON T_PRUEFER (ID)",
    "CREATE DESCENDING INDEX T_ORT_ID_DESC ON T_ORT (ID)",
};

// The keys here are fixed, so other rows can point at them directly: the T_DEVICE row below uses
// ID_SK 0 and ID_INTERV 2 from this list.
const char* const kLookupRows[] = {
    "INSERT INTO T_SK (ID, KLASSE) VALUES (0, 'SK I')",
    "INSERT INTO T_SK (ID, KLASSE) VALUES (1, 'SK II')",
    "INSERT INTO T_SK (ID, KLASSE) VALUES (2, 'SK III')",
    "INSERT INTO T_SK (ID, KLASSE) VALUES (3, 'SK Ie')",
    "INSERT INTO T_INTERVALL (ID, INTVTXT, INTVINT) VALUES (0, '3   -   Monate', 91)",
    "INSERT INTO T_INTERVALL (ID, INTVTXT, INTVINT) VALUES (1, '6   -   Monate', 182)",
    "INSERT INTO T_INTERVALL (ID, INTVTXT, INTVINT) VALUES (2, '12 -   Monate', 365)",
    "INSERT INTO T_INTERVALL (ID, INTVTXT, INTVINT) VALUES (3, '18 -   Monate', 547)",
    "INSERT INTO T_INTERVALL (ID, INTVTXT, INTVINT) VALUES (4, '24 -   Monate', 730)",
    "INSERT INTO T_PRERG (IDPRERG, ERGWERT, ERGTXT) VALUES (1, '1', 'bestanden')",
    "INSERT INTO T_PRERG (IDPRERG, ERGWERT, ERGTXT) VALUES (2, '2', 'i.O.')",
    "INSERT INTO T_PRERG (IDPRERG, ERGWERT, ERGTXT) VALUES (3, '3', 'n.i.O.')",
    "INSERT INTO T_ORDNER (ID, ORDNER) VALUES (0, '')",
    // The import's fallback device type and the default location.
    "INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV, MESSUNG, MESSUNGOPT) VALUES (1, 0, 0, 2, 0, 0)",
    "INSERT INTO T_ORT (ID) VALUES (1)",
};

}

namespace schema {

// Expects an open database without these tables. A failing statement throws at once; nothing here
// rolls back what earlier statements did in the transaction.
void create(Database& db)
{
    for (const char* sql : kTables)
        db.execute(QString::fromUtf8(sql));
    for (const char* sql : kIndices)
        db.execute(QString::fromUtf8(sql));
    // The seal and summary tables are created in the same batch as the program's own tables and
    // indices, before the first commit.
    for (const QString& sql : sealtables::creationStatements() + summarytable::creationStatements())
        db.execute(sql);
    // Tables become usable for rows only after their definition is committed.
    db.commitRetaining();
    // Sort keys and sequences are added only after the table definitions are committed.
    devicesortkeys::add(db);
    for (const QString& sql : tablesequences::creationStatements())
        db.execute(sql);
    // A second commit separates the sequence definitions from the rows inserted next.
    db.commitRetaining();
    for (const char* sql : kLookupRows)
        db.execute(QString::fromUtf8(sql));
    for (const QString& sql : normlookup::insertStatements())
        db.execute(sql);
    // The chain's end row starts with number 0 and an empty fingerprint; checkChain expects
    // exactly that from a database with no seals yet.
    db.execute(sealtables::firstChainRow());
    // commitRetaining keeps the transaction context open, so the caller's connection is still in a
    // usable state.
    db.commitRetaining();
}

// Database::createFile is outside the try, so when the file cannot be created (for example because
// it exists), nothing is removed and any existing file stays in place.
void createDatabaseFile(const QString& path)
{
    Database::createFile(path);
    try {
        // A connection of its own, opened only to build the schema and closed again on success.
        Database db;
        db.open(path);
        create(db);
        db.close();
    } catch (const DatabaseError&) {
        // A half-made file (a full disk) would later pass for a damaged database.
        QFile::remove(path);
        // After the half-made file is removed, the same DatabaseError goes on to the caller; other
        // exception types skip the removal.
        throw;
    }
}

QStringList missingTables(Database& db)
{
    QStringList missing;
    // section(' ', 2, 2) takes the third space-separated word of "CREATE TABLE T_ADRESSEN (...",
    // which is the table name.
    for (const char* sql : kTables)
        missing << QString::fromLatin1(sql).section(u' ', 2, 2);
    // T_SPROTO has no definition in kTables, so it is added to the expected names here.
    missing << QStringLiteral("T_SPROTO");
    // A system flag of 0 or null keeps the engine's own tables out. TRIM removes the blanks the
    // engine pads relation names with, so the names compare equal to the expected ones.
    DataSet present(db, QStringLiteral("tables"),
                    {QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS"
                                    " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                     {},
                     {},
                     {},
                     {}});
    present.open();
    // Each name the database has is removed; what is left are the program's tables the database
    // lacks, the full list for a database of another program.
    for (present.first(); !present.eof(); present.next())
        missing.removeAll(present.field(QStringLiteral("NAME")).asText());
    return missing;
}

// The name is compared with the padded CHAR column, which ignores trailing blanks, so it must be
// spelled as stored (e.g. T_SIEGELKETTE). Unlike missingTables, this also finds system tables. One
// returned row is enough for true.
bool hasTable(Database& db, const QString& name)
{
    return !SqlStatement(db, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME")
                .selectRows(namedParams({{"NAME", name}}))
                .isEmpty();
}

}
