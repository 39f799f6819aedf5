/*
 * Accepts every new customer and device type unchanged. A new inspector without a surname gets its
 * short name as surname.
 */
#include "masterdata/HeadlessRecordEditors.h"

#include "data/DataSet.h"

bool HeadlessRecordEditors::completeNewCustomer(DataSet&)
{
    return true;
}

bool HeadlessRecordEditors::completeNewDeviceType(DataSet&)
{
    return true;
}

bool HeadlessRecordEditors::completeNewInspector(DataSet& inspectors)
{
    // A surname that is already set is kept.
    if (inspectors.field("NACHNAME").asText().isEmpty())
        inspectors.field("NACHNAME").setText(inspectors.field("PRNAMEKURZ").asText());
    return true;
}
