#include "masterdata/RecordCreation.h"

#include "data/DataModule.h"
#include "data/KeyRules.h"
#include "masterdata/CustomerNumbering.h"
#include "masterdata/DeviceTypeRows.h"
#include "masterdata/RecordEditing.h"
#include "masterdata/RecordEditors.h"

namespace {

// The editor completes the new row; however it was closed, the row is stored.
int completeAndStore(DataSet& dataSet, RecordEditors& editors, void (RecordEditors::*complete)(DataSet&),
                     const QString& keyField)
{
    (editors.*complete)(dataSet);
    recordediting::post(dataSet);
    return dataSet.field(keyField).asInteger();
}

}

int createCustomerFor(DataModule& data, RecordEditors& editors, const QString& customerNumber)
{
    DataSet& customers = data.customers;
    customernumbering::appendCustomer(customers);
    customers.field("KUNDENNR").setText(customerNumber);
    return completeAndStore(customers, editors, &RecordEditors::completeNewCustomer, "ID_KUNDE");
}

int createDeviceTypeFor(DataModule& data, RecordEditors& editors, const QString& designation)
{
    DataSet& deviceTypes = data.deviceTypes;
    devicetyperows::appendDeviceType(deviceTypes);
    deviceTypes.field("GERAETEBEZ").setText(designation);
    deviceTypes.post();
    return completeAndStore(deviceTypes, editors, &RecordEditors::completeNewDeviceType, "ID");
}

int createInspectorFor(DataModule& data, RecordEditors& editors, const QString& shortName)
{
    DataSet& inspectors = data.inspectors;
    keyrules::appendAfterLastRow(inspectors, "ID");
    inspectors.field("PRNAMEKURZ").setText(shortName);
    return completeAndStore(inspectors, editors, &RecordEditors::completeNewInspector, "ID");
}
