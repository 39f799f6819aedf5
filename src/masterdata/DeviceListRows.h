#pragma once

#include "data/SelectedRows.h"

#include <QString>

#include <memory>

class DataSet;

/// The rows of the device list as its select delivers them with the condition in force (a
/// filter, the due devices), in its order, read one at a time: for outputs of every device that
/// must not hold the whole list in memory. A narrowing (a condition over the select's aliases)
/// leaves only the rows that also meet it. Throws DatabaseError.
std::unique_ptr<SelectedRows> readDeviceList(const DataSet& deviceList, const QString& narrowing = {});
