#include "data/KeyRules.h"

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/KeySequence.h"
#include "data/SqlStatement.h"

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
    const ParamSource none = [](const QString&) { return QVariant(); };
    const QList<QVariantList> last
        = SqlStatement(db, "SELECT FIRST 1 ID FROM " + table + " ORDER BY KUNDENNR DESC").selectRows(none);
    const int lastId = last.isEmpty() ? 0 : last.front().value(0).toInt();
    const int next = lastId == 0 ? firstCustomerId : lastId + 1;
    const QList<QVariantList> taken
        = SqlStatement(db, "SELECT COUNT(*) FROM " + table + " WHERE ID = :KEY OR ID_KUNDE = :KEY")
              .selectRows([&](const QString&) { return next; });
    // Customers created for imported numbers do not keep ID and number in step, so the customer
    // last by number may be followed by taken keys; the key must stay unique.
    if (taken.front().value(0).toInt() == 0)
        return next;
    return db.keys().next(table, {"ID", "ID_KUNDE"}, firstCustomerId);
}

}
