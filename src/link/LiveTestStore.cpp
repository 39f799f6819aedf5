#include "link/LiveTestStore.h"

#include "data/CurrentTest.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/KeySequence.h"
#include "data/Savepoint.h"
#include "data/SqlStatement.h"
#include "data/TableSequences.h"
#include "data/TestSealer.h"
#include "link/RemoteTestUi.h"

namespace {

// The test under the device's next index and the device's pointer to its current test: nothing
// else. The device's location and audit columns and its type's test configuration are the
// user's; a test started from the PC has no business changing them (the type's words would change
// every later start command of that type). A device that is gone meanwhile stores nothing.
QString liveTestBlock(bool keysFromSequences)
{
    return QStringLiteral(
               "EXECUTE BLOCK (DEVICE INTEGER = :ID_PID, TEST_DATE DATE = :PDATUM,"
               " TEST_RECORD BLOB SUB_TYPE 0 = :DATEN, PASSED TYPE OF COLUMN T_PDATEN.POK = :POK,"
               " INSPECTOR INTEGER = :ID_PRUEFER, SERIAL TYPE OF COLUMN T_PDATEN.PSERNR = :PSERNR)"
               " RETURNS (STORED_TEST INTEGER)"
               " AS DECLARE TEST_INDEX INTEGER; DECLARE TEST INTEGER; DECLARE HIGHEST_KEY INTEGER;"
               " BEGIN"
               "  STORED_TEST = 0;"
               "  IF (EXISTS (SELECT 1 FROM T_DATEN WHERE ID_PID = :DEVICE)) THEN"
               "  BEGIN"
               "  %2"
               "   SELECT COALESCE(MAX(ID_PIDIND), 0) + 1 FROM T_PDATEN WHERE ID_PID = :DEVICE INTO :TEST_INDEX;"
               "   INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, DATEN, USRNAME, LOGINTIME, POK, ID_PRUEFER,"
               "    PSERNR) VALUES (:TEST, :DEVICE, :TEST_INDEX, :TEST_DATE, :TEST_RECORD, USER, CURRENT_TIMESTAMP,"
               "    :PASSED, :INSPECTOR, :SERIAL);"
               "   UPDATE T_DATEN SET ID_DAT = %1 WHERE ID_PID = :DEVICE;"
               "   STORED_TEST = TEST;"
               "  END"
               "  SUSPEND;"
               " END")
        .arg(currentTestAfterAdding(QStringLiteral(":TEST"), QStringLiteral(":TEST_DATE")),
             tablesequences::takeKeyPsql(QStringLiteral("T_PDATEN"), QStringLiteral("TEST"),
                                         QStringLiteral("HIGHEST_KEY"), keysFromSequences));
}

}

int storeLiveTest(DataModule& data, LiveTestResult& result, const SignedInInspector& inspector)
{
    result.record.set_tester(inspector.shortName); // the rest of the field zero bytes
    const TesterRecord& record = result.record;
    Database& db = data.database;
    const bool keysFromSequences = db.keys().ensureSequences();
    TestSealer sealer(db);
    const bool seals = sealer.ready();
    const QDate date = testDateOf(record.test_date());
    SqlStatement store(db, liveTestBlock(keysFromSequences));
    int stored = 0;
    {
        Savepoint testWithSeal(db, QStringLiteral("QX_LIVE_TEST"));
        try {
            stored = store
                         .executeReturning(
                             namedParams({{"ID_PID", result.deviceKey},
                                          {"PDATUM", date.isValid() ? QVariant(date) : QVariant()},
                                          {"DATEN", record.toBytes()},
                                          {"POK", record.passed() ? QVariant(QStringLiteral("1")) : QVariant()},
                                          {"ID_PRUEFER", inspector.id},
                                          {"PSERNR", record.instrument_serial()}}))
                         .value(0)
                         .toInt();
            if (stored != 0 && seals)
                sealer.seal(stored);
        } catch (const DatabaseError&) {
            testWithSeal.rollBack();
            throw;
        }
    }
    // Committed at once: until then the seal chain stays locked for every other workplace.
    if (stored != 0 && seals)
        db.commitRetaining();
    return stored;
}
