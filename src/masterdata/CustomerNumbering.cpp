/*
 * Appends a customer row whose ID and ID_KUNDE both get keyrules' next customer number, and
 * returns that number.
 */
#include "masterdata/CustomerNumbering.h"

#include "data/DataSet.h"
#include "data/KeyRules.h"

namespace customernumbering {

int appendCustomer(DataSet& customers)
{
    const int id = keyrules::nextCustomerId(customers);
    customers.append();
    customers.field("ID").setInteger(id);
    customers.field("ID_KUNDE").setInteger(id);
    return id;
}

}
