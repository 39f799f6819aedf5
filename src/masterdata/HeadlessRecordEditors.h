#pragma once

#include "masterdata/RecordEditors.h"

/// Completes new rows without asking anyone (qxtool, benchmarks): a row keeps what it was given.
/// A inspector needs a surname, so a new inspector is named by its short name.
class HeadlessRecordEditors : public RecordEditors
{
public:
    void completeNewCustomer(DataSet& customers) override;
    void completeNewDeviceType(DataSet& deviceTypes) override;
    void completeNewInspector(DataSet& inspectors) override;
};
