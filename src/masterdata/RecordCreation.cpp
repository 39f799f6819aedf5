/*
 * Creates a customer, device type or inspector for a given text: appends a row, fills its
 * identifying field, lets the RecordEditors complete it, then posts it and returns the new key. If
 * the editor refuses, completeAndStore cancels any pending edit and throws RowNotCompleted
 * describing the missing record.
 */
#include "masterdata/RecordCreation.h"

#include "data/DataModule.h"
#include "data/KeyRules.h"
#include "masterdata/CustomerNumbering.h"
#include "masterdata/DeviceTypeRows.h"
#include "masterdata/RecordEditing.h"
#include "masterdata/RecordEditors.h"

namespace {

// The editor completes the new row; left without storing, the row is incomplete.
int completeAndStore(DataSet& dataSet, RecordEditors& editors, bool (RecordEditors::*complete)(DataSet&),
                     const QString& keyField, const QString& missing)
{
    // The member-function pointer selects which editor hook runs for this data set.
    if (!(editors.*complete)(dataSet)) {
        // Cancels only while a row is still being edited or inserted; in Browse state there is
        // nothing to cancel.
        if (dataSet.state() != DataSet::State::Browse)
            dataSet.cancel();
        throw RowNotCompleted(missing);
    }
    recordediting::post(dataSet);
    // The key is read from the current row after posting.
    return dataSet.field(keyField).asInteger();
}

}

int createCustomerFor(DataModule& data, RecordEditors& editors, const QString& customerNumber)
{
    DataSet& customers = data.customers;
    customernumbering::appendCustomer(customers);
    customers.field("KUNDENNR").setText(customerNumber);
    return completeAndStore(customers, editors, &RecordEditors::completeNewCustomer, "ID_KUNDE",
                            QString("der Kunde „%1“").arg(customerNumber));
}

int createDeviceTypeFor(DataModule& data, RecordEditors& editors, const QString& designation)
{
    DataSet& deviceTypes = data.deviceTypes;
    devicetyperows::appendDeviceType(deviceTypes);
    deviceTypes.field("GERAETEBEZ").setText(designation);
    // The device type is posted before its editor runs. If the editor then refuses, the set is in
    // Browse, so the stored row stays.
    deviceTypes.post();
    return completeAndStore(deviceTypes, editors, &RecordEditors::completeNewDeviceType, "ID",
                            QString("der Gerätetyp „%1“").arg(designation));
}

int createInspectorFor(DataModule& data, RecordEditors& editors, const QString& shortName)
{
    DataSet& inspectors = data.inspectors;
    keyrules::appendWithNextKey(inspectors, "ID");
    inspectors.field("PRNAMEKURZ").setText(shortName);
    return completeAndStore(inspectors, editors, &RecordEditors::completeNewInspector, "ID",
                            QString("der Prüfer „%1“").arg(shortName));
}
