#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class Database;
class TestDatabase;

/// A row of T_PDATEN for a test fixture; DATEN is a blob, so it goes in as a bound parameter.
struct StoredTest
{
    int id;
    int idPid;
    int idPidInd;
    QByteArray daten;
    QString orderNumber; // empty: none (null)
    int tester = 1;
};

/// A customer, the tester 1 and the devices 7 ("G7") and 8 ("G8") of device type 1: what a
/// stored test needs to be listed among the tests of its device (deviceTests).
void storeTestDevices(const TestDatabase& db);

/// Inserts the tests in a connection of its own and commits.
void storeTests(const TestDatabase& db, const QList<StoredTest>& tests);

/// DATEN of the test with that T_PDATEN.ID, read in the connection's transaction; empty when none.
QByteArray storedRecordBytes(Database& db, int testId);

/// Puts the bytes into DATEN of the test with that T_PDATEN.ID, in a connection of its own.
void storeRecordBytes(const TestDatabase& db, int testId, const QByteArray& daten);

/// A fresh database with the devices of storeTestDevices and one test, test 1 of device 7: the
/// sample standard record with the order number "A-1".
std::unique_ptr<TestDatabase> databaseWithOneTest();
