#pragma once

#include "masterdata/DeviceListColumns.h"

#include <QStringList>

class DataSet;

/// The devices of the device list whose test date plus interval is no date (it would lie outside
/// the calendar), so their next test shows empty: one German sentence each, naming the device.
QStringList impossibleNextDates(DataSet& deviceList);

/// The sentence for one row of the device list's select, or empty when its next test is fine.
QString impossibleNextDate(const RowLayout& layout, const ColumnValue& value);
