#include "data/KeyRules.h"

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/KeySequence.h"
#include "data/SqlStatement.h"

#include <algorithm>

namespace keyrules {

int highestPlusOne(DataSet& dataSet, const QString& keyField)
{
    return dataSet.database().keys().next(dataSet.insertTable(), keyField);
}

int appendWithNextKey(DataSet& dataSet, const QString& keyField)
{
    const int key = highestPlusOne(dataSet, keyField);
    dataSet.append();
    dataSet.field(keyField).setInteger(key);
    return key;
}

int nextCustomerId(DataSet& customers)
{
    constexpr int firstCustomerId = 10001;
    Database& db = customers.database();
    const QString table = customers.insertTable();
    const auto valueOf = [&](const QString& select, const QVariant& key = {}) {
        const QList<QVariantList> rows = SqlStatement(db, select).selectRows(namedParams({{"KEY", key}}));
        return rows.isEmpty() ? 0 : rows.front().value(0).toInt();
    };
    const int lastId = valueOf("SELECT FIRST 1 ID FROM " + table + " ORDER BY KUNDENNR DESC");
    const int next = lastId == 0 ? firstCustomerId : lastId + 1;
    // Customers created for imported numbers do not keep ID and number in step, so the customer
    // last by number may be followed by taken keys; the key must stay unique. Customers are
    // created seldom: the engine is asked each time.
    if (valueOf("SELECT COUNT(*) FROM " + table + " WHERE ID = :KEY OR ID_KUNDE = :KEY", next) == 0)
        return next;
    return std::max(valueOf("SELECT MAX(ID) FROM " + table), valueOf("SELECT MAX(ID_KUNDE) FROM " + table)) + 1;
}

}
