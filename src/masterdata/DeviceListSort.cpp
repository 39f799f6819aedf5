#include "masterdata/DeviceListSort.h"

#include "data/DataSet.h"

namespace devicelistsort {

QString orderBy(const DataSet& deviceList, const QString& field, Qt::SortOrder order)
{
    // By position in the select list: computed columns (next test, result) have no name the
    // engine would take in ORDER BY, and several joined tables share column names.
    const int column = deviceList.layout().indexOf(field);
    const int key = deviceList.layout().indexOf("ID_PID");
    if (column < 0 || key < 0)
        return {};
    return QString("%1 %2, %3").arg(column + 1).arg(order == Qt::DescendingOrder ? "DESC" : "ASC").arg(key + 1);
}

void sortBy(DataSet& deviceList, const QString& field, Qt::SortOrder order)
{
    const bool wasOpen = deviceList.isOpen();
    const int current = wasOpen && deviceList.recNo() >= 0 ? deviceList.field("ID").asInteger() : -1;
    const QString orderList = field.isEmpty() || !wasOpen ? QString() : orderBy(deviceList, field, order);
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
