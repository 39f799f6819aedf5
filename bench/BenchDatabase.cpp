/*
 * Generates benchmark database files and reuses one when its name matches the requested sizes.
 * benchDatabase creates the schema in a ".part" file, lets fill write all rows into it, and only
 * then renames it to the final name, so an interrupted build never leaves a file that later runs
 * would reuse. fill runs each prepared SqlStatement against one shared row map that the
 * ParamSource lambda reads by name. Every call, for a new or a reused file, then opens it for
 * sealtables::ensure and devicesortkeys::add before returning the path.
 */
#include "BenchDatabase.h"

#include "data/Database.h"
#include "data/DeviceSortKeys.h"
#include "data/Schema.h"
#include "data/SealTables.h"
#include "data/SqlStatement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace {

// Byte i is (test + i) & 0xFF, so test 300 gives a blob starting 44, 45, 46 and wrapping after
// 255.
QByteArray recordBytes(int test)
{
    QByteArray record(256, '\0');
    for (int i = 0; i < record.size(); ++i)
        record[i] = char((test + i) & 0xFF);
    return record;
}

void fill(const QString& path, const BenchSizes& sizes)
{
    Database db;
    db.open(path);
    QVariantMap row;
    // The lambda holds row by reference, so each execute binds whatever row was assigned just
    // before it.
    const ParamSource params = [&row](const QString& name) { return row.value(name); };

    // ID is bound to both ID and ID_KUNDE; customer IDs run from 10001 to 10000 + customers.
    SqlStatement customer(db,
                          "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME, PLZ, ORT, STRASSE)"
                          " VALUES (:ID, :ID, :KUNDENNR, :NACHNAME, '12345', 'Musterstadt', 'Hauptstraße 1')");
    for (int i = 1; i <= sizes.customers; ++i) {
        row = {{"ID", 10000 + i}, {"KUNDENNR", QString::number(10000 + i)}, {"NACHNAME", QString("Kunde %1").arg(i)}};
        customer.execute(params);
    }
    SqlStatement tester(db, "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (:ID, :KURZ, :KURZ)");
    for (int i = 1; i <= sizes.inspectors; ++i) {
        row = {{"ID", i}, {"KURZ", QString("P%1").arg(i)}};
        tester.execute(params);
    }
    SqlStatement type(db,
                      "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV, MESSUNG, MESSUNGOPT)"
                      " VALUES (:ID, :BEZ, 0, 0, 2, 3, 0)");
    // Type IDs start at 2; with the default 50 types they run from 2 to 51.
    for (int i = 2; i <= sizes.deviceTypes + 1; ++i) {
        row = {{"ID", i}, {"BEZ", QString("TYP %1").arg(i)}};
        type.execute(params);
    }
    SqlStatement device(db,
                        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                        " VALUES (:ID, :PID, :ID, :KUNDE, :DAT, :DEV, 1)");
    SqlStatement test(db,
                      "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, DATEN, POK, ID_PRUEFER, PSERNR)"
                      " VALUES (:ID, :PID, :IND, :DATUM, :DATEN, '1', :PRUEFER, 'SN1')");
    // With the defaults this is 300000 / 100000 = 3. When tests does not divide evenly, the
    // remainder is not written: 10 tests over 4 devices give 2 each, so only 8.
    const int testsPerDevice = std::max(1, sizes.tests / std::max(1, sizes.devices));
    int testId = 0;
    for (int d = 1; d <= sizes.devices; ++d) {
        for (int t = 1; t <= testsPerDevice && testId < sizes.tests; ++t) {
            ++testId;
            row = {{"ID", testId},
                   {"PID", d},
                   {"IND", t},
                   {"DATUM", QDate(2016, 1, 1).addDays(testId % 1000)},
                   {"DATEN", recordBytes(testId)},
                   {"PRUEFER", 1 + testId % sizes.inspectors}};
            test.execute(params);
        }
        // The device row comes after its tests so that DAT holds the ID of its last test, 3d for
        // device d with 3 tests each. Customer and type IDs wrap into the ranges written above,
        // e.g. d = 100 with 100 customers gives 10001.
        row = {{"ID", d},
               {"PID", QString("G%1").arg(d)},
               {"KUNDE", 10001 + d % sizes.customers},
               {"DAT", testId},
               {"DEV", 2 + d % sizes.deviceTypes}};
        device.execute(params);
    }
    db.close();
}

}

QString benchDatabase(const QString& folder, const BenchSizes& sizes)
{
    QDir().mkpath(folder);
    const QString path
        = QDir(folder).filePath(QString("bench-%1-%2-%3.fdb").arg(sizes.customers).arg(sizes.devices).arg(sizes.tests));
    if (!QFile::exists(path)) {
        const QString partial = path + ".part";
        QFile::remove(partial);
        QTextStream(stderr) << "Erzeuge " << path << " ...\n";
        schema::createDatabaseFile(partial);
        fill(partial, sizes);
        QFile::rename(partial, path);
    }
    // As the desktop program leaves a database it opened (done once per file, also for files of
    // an earlier version): its stored tests sealed and its sort keys kept, so what is measured
    // later is the work itself, not that one-time step.
    Database db;
    db.open(path);
    sealtables::ensure(db);
    devicesortkeys::add(db);
    db.close();
    return path;
}

QString benchFolder(const QStringList& args)
{
    // A trailing `--work` with no folder after it falls back to the temp folder.
    const qsizetype at = args.indexOf("--work");
    if (at >= 0 && at + 1 < args.size())
        return args[at + 1];
    return QDir::temp().filePath("qxbench");
}
