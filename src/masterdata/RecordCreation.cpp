#include "masterdata/RecordCreation.h"

#include "data/DataModule2.h"
#include "data/KeyRules.h"
#include "masterdata/CustomerNumbering.h"
#include "masterdata/DeviceTypeRows.h"
#include "masterdata/RecordEditing.h"
#include "masterdata/RecordEditors.h"
#include "shell/SharedValues.h"

namespace {

// The editor completes the new row; however it was closed, the row is stored.
int completeAndStore(DataSet& dataSet, SharedValues& shared, RecordEditors& editors,
                     void (RecordEditors::*complete)(DataSet&), const QString& keyField)
{
    shared.editMode = SharedValues::EditMode::None;
    (editors.*complete)(dataSet);
    recordediting::post(dataSet);
    return dataSet.field(keyField).asInteger();
}

}

int getnew_idkunde(DataModule2& data, SharedValues& shared, RecordEditors& editors, const QString& customerNumber)
{
    DataSet& customers = data.IBDataSet2;
    customernumbering::appendCustomer(customers);
    customers.field("KUNDENNR").setText(customerNumber);
    return completeAndStore(customers, shared, editors, &RecordEditors::completeNewCustomer, "ID_KUNDE");
}

int getnew_iddevice(DataModule2& data, SharedValues& shared, RecordEditors& editors, const QString& designation)
{
    DataSet& deviceTypes = data.IBDataSet3;
    const int id = devicetyperows::appendDeviceType(deviceTypes);
    deviceTypes.field("GERAETEBEZ").setText(designation);
    shared.selectedDevTypeId = id;
    deviceTypes.post();
    return completeAndStore(deviceTypes, shared, editors, &RecordEditors::completeNewDeviceType, "ID");
}

int getnew_idpruefer(DataModule2& data, SharedValues& shared, RecordEditors& editors, const QString& shortName)
{
    DataSet& testers = data.DataQueryPruefer;
    keyrules::appendAfterLastRow(testers, "ID");
    testers.field("PRNAMEKURZ").setText(shortName);
    return completeAndStore(testers, shared, editors, &RecordEditors::completeNewTester, "ID");
}
