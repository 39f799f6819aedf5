#include "data/KeyRules.h"

#include "data/DataSet.h"

#include <algorithm>

namespace keyrules {

int afterLastRow(DataSet& dataSet, const QString& keyField)
{
    dataSet.last();
    return dataSet.isEmpty() ? 1 : dataSet.field(keyField).asInteger() + 1;
}

int appendAfterLastRow(DataSet& dataSet, const QString& keyField)
{
    const int key = afterLastRow(dataSet, keyField);
    dataSet.append();
    dataSet.field(keyField).setInteger(key);
    return key;
}

int nextCustomerId(DataSet& customers)
{
    customers.last();
    const int last = customers.isEmpty() ? 0 : customers.field("ID").asInteger();
    const int next = last == 0 ? 10001 : last + 1;
    // Customers created for imported numbers do not keep ID and number in step, so the customer
    // last by number may be followed by taken IDs; the key must stay unique.
    if (!customers.locate("ID", next) && !customers.locate("ID_KUNDE", next))
        return next;
    return std::max(highestPlusOne(customers, "ID"), highestPlusOne(customers, "ID_KUNDE"));
}

int highestPlusOne(DataSet& dataSet, const QString& keyField)
{
    const int column = dataSet.layout().indexOf(keyField);
    const int rows = dataSet.recordCount();
    int highest = 0;
    for (int row = 0; row < rows; ++row)
        highest = std::max(highest, dataSet.valueAt(row, column).toInt());
    return highest + 1;
}

}
