#include "data/CurrentTest.h"

QString currentTestAfterAdding(const QString& test, const QString& testDate)
{
    // The added test has the device's highest index, so on an equal date it wins; a pointer to a
    // test that is gone or another device's is replaced.
    return QStringLiteral("IIF(EXISTS (SELECT 1 FROM T_PDATEN c WHERE c.ID = T_DATEN.ID_DAT"
                          " AND c.ID_PID = T_DATEN.ID_PID AND c.PDATUM IS NOT NULL"
                          " AND (%2 IS NULL OR c.PDATUM > %2)), T_DATEN.ID_DAT, %1)")
        .arg(test, testDate);
}
