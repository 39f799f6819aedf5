/*
 * Stores the devices of storeTestDevices plus three more, then five tests, and finally sets each
 * device's ID_DAT to its highest test ID.
 */
#include "support/BatchDevices.h"

#include "support/SampleRecords.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"

void storeBatchDevices(const TestDatabase& db)
{
    storeTestDevices(db);
    // ID_DAT 0 is only provisional: the update at the end replaces it, and G11, which gets no
    // test, ends with NULL from MAX.
    db.exec({
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (9, 'A/B 9', 9, 10001, 0, 1, "
        "1)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (10, 'G10', 10, 10001, 0, 1, "
        "1)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (11, 'G11', 11, 10001, 0, 1, "
        "1)",
    });
    // Tests 1 to 4 share one whole record; test 5 holds ten filler bytes instead.
    const QByteArray record = sampleStandardRecord().toBytes();
    storeTests(db,
               {
                   {1, 7, 1, record, "A-1"},
                   {2, 7, 2, record, {}},
                   {3, 8, 1, record, {}},
                   {4, 9, 1, record, "A-9"},
                   {5, 10, 1, QByteArray(10, 'x'), {}},
               });
    // Each device points at its latest test, as an import leaves it: the list's test dates.
    db.exec({"UPDATE T_DATEN SET ID_DAT = (SELECT MAX(p.ID) FROM T_PDATEN p WHERE p.ID_PID = T_DATEN.ID_PID)"});
}
