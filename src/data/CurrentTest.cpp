#include "data/CurrentTest.h"

QString currentTestOf(const QString& deviceKey)
{
    // The device's few tests come through the index on ID_PID; their order is the rule above.
    return QStringLiteral("(SELECT FIRST 1 ID FROM T_PDATEN WHERE ID_PID = %1 ORDER BY PDATUM DESC NULLS LAST,"
                          " ID_PIDIND DESC)")
        .arg(deviceKey);
}
