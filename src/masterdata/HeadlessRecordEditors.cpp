#include "masterdata/HeadlessRecordEditors.h"

#include "data/DataSet.h"

void HeadlessRecordEditors::completeNewCustomer(DataSet&)
{
}

void HeadlessRecordEditors::completeNewDeviceType(DataSet&)
{
}

void HeadlessRecordEditors::completeNewInspector(DataSet& inspectors)
{
    if (inspectors.field("NACHNAME").asText().isEmpty())
        inspectors.field("NACHNAME").setText(inspectors.field("PRNAMEKURZ").asText());
}
