#include "data/SortedDeviceListSelect.h"

#include "data/DataModuleSql.h"
#include "data/SelectWithCondition.h"

#include <QRegularExpression>
#include <QSet>

namespace sorteddevicelistselect {

namespace {
using datamodulesql::DeviceListJoin;

const QString kStoredKeysJoin = QStringLiteral("INNER JOIN T_DATEN_SORT s ON s.ID = a.ID");

// The aliases a text uses, with the tables they are joined through.
QSet<QChar> neededAliases(const QString& text)
{
    static const QRegularExpression qualifier(QStringLiteral("\\b([a-js])\\."));
    QSet<QChar> needed;
    for (const QRegularExpressionMatch& m : qualifier.globalMatch(text))
        needed.insert(m.captured(1).at(0));
    const auto& joins = datamodulesql::deviceListJoins();
    // Joins only ever go through a table listed before them, so one pass from the end is enough.
    for (auto join = joins.rbegin(); join != joins.rend(); ++join)
        if (needed.contains(join->alias))
            needed.insert(join->via);
    return needed;
}
}

QString expression(const QString& field)
{
    const QString named = " AS " + field;
    const QString qualified = "." + field;
    for (const QString& column : datamodulesql::deviceListSelectList()) {
        if (column.endsWith(named))
            return column.chopped(named.size());
        if (column.endsWith(qualified) && column.size() == qualified.size() + 1)
            return column;
    }
    return {};
}

QStringList joinsNeededBy(const QString& text)
{
    const QSet<QChar> needed = neededAliases(text);
    QStringList joins;
    for (const DeviceListJoin& join : datamodulesql::deviceListJoins())
        if (needed.contains(join.alias))
            joins << join.clause;
    return joins;
}

QString select(const QString& condition, const QString& order)
{
    const QSet<QChar> needed = neededAliases(condition + u' ' + order);
    // A device with two customer rows of its number is listed twice; where the keys come with the
    // customer, each key brings its own customer row, so the rows stay those of the plain select.
    const bool keysWithCustomer = needed.contains(u'b');
    QStringList keyJoins;
    QStringList rowJoins;
    for (const DeviceListJoin& join : datamodulesql::deviceListJoins()) {
        const bool customer = join.alias == u'b';
        // Only devices with a customer are listed: among the keys that is an inner join, which
        // the engine may lead with the few customers.
        if (needed.contains(join.alias))
            keyJoins << (customer ? QString(join.clause).replace("LEFT OUTER JOIN", "INNER JOIN") : join.clause);
        rowJoins << (customer && keysWithCustomer ? "LEFT OUTER JOIN T_ADRESSEN b ON b.ID = o.SORT_CUSTOMER"
                                                  : join.clause);
    }
    QString keys;
    if (needed == QSet<QChar>{kStoredKeys}) {
        // Ordered by a stored key alone: the engine reads one narrow table and looks nothing up.
        keys = "SELECT s.ID_PID AS SORT_KEY FROM T_DATEN_SORT s";
    } else {
        if (needed.contains(kStoredKeys))
            keyJoins.prepend(kStoredKeysJoin);
        keys = "SELECT a.ID_PID AS SORT_KEY" + QString(keysWithCustomer ? ", b.ID AS SORT_CUSTOMER" : "")
            + " FROM T_DATEN a " + keyJoins.join(u' ');
    }
    keys = selectWithOrder(selectWithCondition(keys, condition), order);
    // Every join after the sorted keys is an outer join, which the engine runs as a nested loop
    // led by the keys: the rows come in the keys' order without a second sort.
    return "SELECT " + datamodulesql::deviceListSelectList().join(", ") + " FROM (" + keys
        + ") o LEFT OUTER JOIN T_DATEN a ON a.ID_PID = o.SORT_KEY " + rowJoins.join(u' ') + " "
        + datamodulesql::deviceListCustomerCondition();
}

}
