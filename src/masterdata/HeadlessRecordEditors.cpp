#include "masterdata/HeadlessRecordEditors.h"

#include "data/DataSet.h"

void HeadlessRecordEditors::completeNewCustomer(DataSet&)
{
}

void HeadlessRecordEditors::completeNewDeviceType(DataSet&)
{
}

void HeadlessRecordEditors::completeNewTester(DataSet& testers)
{
    if (testers.field("NACHNAME").asText().isEmpty())
        testers.field("NACHNAME").setText(testers.field("PRNAMEKURZ").asText());
}
