#pragma once

#include "masterdata/RecordEditors.h"

/// Completes new rows without asking anyone (qxtool, benchmarks): a row keeps what it was given.
/// A tester needs a surname, so a new tester is named by its short name.
class HeadlessRecordEditors : public RecordEditors
{
public:
    void completeNewCustomer(DataSet& customers) override;
    void completeNewDeviceType(DataSet& deviceTypes) override;
    void completeNewTester(DataSet& testers) override;
};
