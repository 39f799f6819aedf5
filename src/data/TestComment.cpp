#include "data/TestComment.h"

#include "data/Database.h"
#include "data/SqlStatement.h"

bool storeTestComment(Database& db, TestKey test, const QString& comment)
{
    // The condition on the stored comment, not the one read when the protocol was opened, decides:
    // the engine sees what another workplace committed in between.
    SqlStatement store(
        db,
        QStringLiteral("EXECUTE BLOCK (DEVICE INTEGER = :ID_PID, TEST_INDEX INTEGER = :ID_PIDIND,"
                       " TEST_COMMENT TYPE OF COLUMN T_PDATEN.PCOMMENT = :PCOMMENT) RETURNS (CHANGED INTEGER)"
                       " AS BEGIN"
                       "  UPDATE T_PDATEN SET PCOMMENT = :TEST_COMMENT"
                       "   WHERE ID_PID = :DEVICE AND ID_PIDIND = :TEST_INDEX AND COALESCE(PCOMMENT, '') = '';"
                       "  CHANGED = ROW_COUNT;"
                       "  SUSPEND;"
                       " END"));
    const bool stored = store
                            .executeReturning(namedParams(
                                {{"ID_PID", test.idPid}, {"ID_PIDIND", test.idPidInd}, {"PCOMMENT", comment}}))
                            .value(0)
                            .toInt()
        > 0;
    if (stored)
        db.commitRetaining();
    return stored;
}
