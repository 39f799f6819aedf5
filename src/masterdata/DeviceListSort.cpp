#include "masterdata/DeviceListSort.h"

#include "data/DataSet.h"
#include "data/DeviceSortKeys.h"
#include "data/SortedDeviceListSelect.h"

namespace devicelistsort {

QString orderBy(const QString& field, Qt::SortOrder order, Keys keys)
{
    const QString direction = order == Qt::DescendingOrder ? " DESC" : " ASC";
    if (keys == Keys::Stored && devicesortkeys::fields().contains(field))
        return "s." + field + direction + ", s.ID_PID";
    // By the column's expression, not its name: computed columns (next test, result) have no name
    // the engine would take in ORDER BY, and the engine sorts the keys before the list's columns
    // are joined to them.
    const QString expression = sorteddevicelistselect::expression(field);
    if (expression.isEmpty())
        return {};
    return expression + direction + ", a.ID_PID";
}

void sortBy(DataSet& deviceList, const QString& field, Qt::SortOrder order)
{
    const bool wasOpen = deviceList.isOpen();
    const int current = wasOpen && deviceList.recNo() >= 0 ? deviceList.field("ID").asInteger() : -1;
    QString orderList;
    if (!field.isEmpty() && wasOpen)
        orderList = orderBy(field, order,
                            devicesortkeys::sortable(deviceList.database(), field) ? Keys::Stored : Keys::LookedUp);
    // Closed first: the statement changes with the order, and a cursor still open on the old
    // one could no longer be closed.
    deviceList.close();
    deviceList.setSelectOrder(orderList);
    if (!wasOpen)
        return;
    deviceList.open();
    if (current >= 0)
        deviceList.locate("ID", current);
}

}
