/*
 * Writes test fixtures into a TestDatabase file and reads them back. storeTestDevices adds the
 * customer, tester and devices, through the file's own exec. storeTests and storeRecordBytes write
 * T_PDATEN through a Database that each call opens and closes. databaseWithOneTest runs the first
 * two in that order on a fresh file, and storedRecordBytes reads DATEN on a connection the caller
 * already has open.
 */
#include "support/StoredTests.h"

#include "data/Database.h"
#include "data/SqlStatement.h"
#include "support/SampleRecords.h"
#include "support/TestDatabase.h"

#include <QVariantMap>

void storeTestDevices(const TestDatabase& db)
{
    // Devices 7 and 8 belong to customer 10001, with ID_PID equal to ID and the PID text G plus
    // the number.
    db.exec({
        "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '10001', 'Kunde')",
        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'MM', 'Muster')",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (7, 'G7', 7, 10001, 0, 1, 1)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (8, 'G8', 8, 10001, 0, 1, 1)",
    });
}

void storeTests(const TestDatabase& database, const QList<StoredTest>& tests)
{
    Database db;
    db.open(database.path());
    {
        // The date and POK are fixed in the SQL; every other column is a named parameter looked up
        // in the row map. The statement is prepared once and executed for each test.
        SqlStatement insert(db,
                            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, DATEN, POK, ID_PRUEFER,"
                            " PAUFTRAGNR) VALUES (:ID, :ID_PID, :ID_PIDIND, '2016-03-05', :DATEN, '1',"
                            " :ID_PRUEFER, :PAUFTRAGNR)");
        for (const StoredTest& test : tests) {
            const QVariantMap row{{"ID", test.id},
                                  {"ID_PID", test.idPid},
                                  {"ID_PIDIND", test.idPidInd},
                                  {"DATEN", test.daten},
                                  {"ID_PRUEFER", test.tester},
                                  {"PAUFTRAGNR", test.orderNumber.isEmpty() ? QVariant() : test.orderNumber}};
            insert.execute([&row](const QString& name) { return row.value(name); });
        }
    }
    db.close();
}

void storeRecordBytes(const TestDatabase& database, int testId, const QByteArray& daten)
{
    Database db;
    db.open(database.path());
    {
        SqlStatement update(db, "UPDATE T_PDATEN SET DATEN = :DATEN WHERE ID = :ID");
        // The statement has only these two parameters, so any name other than ID gets the bytes.
        update.execute([&](const QString& name) { return name == "ID" ? QVariant(testId) : QVariant(daten); });
    }
    db.close();
}

std::unique_ptr<TestDatabase> databaseWithOneTest()
{
    auto db = std::make_unique<TestDatabase>();
    storeTestDevices(*db);
    storeTests(*db, {{1, 7, 1, sampleStandardRecord().toBytes(), "A-1"}});
    return db;
}

QByteArray storedRecordBytes(Database& db, int testId)
{
    const QList<QVariantList> rows
        = SqlStatement(db, "SELECT DATEN FROM T_PDATEN WHERE ID = :ID").selectRows(namedParams({{"ID", testId}}));
    // No matching row and a null DATEN both give empty bytes.
    if (rows.isEmpty() || rows.first().first().isNull())
        return {};
    // The selected value goes through blobs::read on the same connection, inside its transaction.
    return blobs::read(db, rows.first().first().toByteArray());
}
