#include "support/DueRows.h"

namespace {
// The date of test id such that its device, with the interval of days, is due on next.
QString testedFor(int id, int intervalDays, const QDate& next)
{
    return QString("UPDATE T_PDATEN SET PDATUM = '%1' WHERE ID = %2")
        .arg(next.addDays(-intervalDays).toString(Qt::ISODate))
        .arg(id);
}
}

QStringList dueRows(const QDate& today)
{
    return {testedFor(3, 91, today.addDays(-1)), testedFor(6, 365, today), testedFor(4, 365, today.addDays(30)),
            testedFor(5, 365, today.addDays(31))};
}
