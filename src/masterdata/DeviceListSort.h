#pragma once

#include <QString>

class DataSet;

/// Sorting the device list by one of its columns, done by the engine (ORDER BY over the devices'
/// keys, see SortedDeviceListSelect), so no row is read for it; devices equal in that column keep
/// their key order. Filters stay. Keeping the current device current reads the rows before it in
/// the new order.
namespace devicelistsort {

/// Where the values to sort by come from: the keys the database stores beside each device
/// (DeviceSortKeys), or looked up from the device's type, test and location (older databases).
enum class Keys { Stored, LookedUp };
/// The ORDER BY list for a column of the device list; empty for a name it does not have.
QString orderBy(const QString& field, Qt::SortOrder order, Keys keys);
/// Reads the list again sorted so (an empty field: in key order), on the device it was on.
void sortBy(DataSet& deviceList, const QString& field, Qt::SortOrder order);

}
