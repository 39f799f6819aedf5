#include "data/KeyRules.h"

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/KeySequence.h"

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
    return customers.database().keys().next(customers.insertTable(), {"ID", "ID_KUNDE"}, firstCustomerId);
}

}
