#pragma once

#include "masterdata/RecordEditors.h"

/// Completes new rows without asking anyone (qxtool, benchmarks): a row keeps what it was given.
/// A inspector needs a surname, so a new inspector is named by its short name.
class HeadlessRecordEditors : public RecordEditors
{
public:
    bool completeNewCustomer(DataSet& customers) override;
    bool completeNewDeviceType(DataSet& deviceTypes) override;
    bool completeNewInspector(DataSet& inspectors) override;
};
