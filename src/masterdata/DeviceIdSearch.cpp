/*
 * Scans the device list's PID column in list order, fetching further rows only when the scan
 * reaches the end of those already fetched.
 */
#include "masterdata/DeviceIdSearch.h"

#include "data/DataSet.h"

#include <functional>

namespace {
/// The first row whose ID the test accepts, fetching on while none is found.
int firstRow(DataSet& deviceList, const std::function<bool(const QString&)>& accepts)
{
    if (!deviceList.isOpen())
        return -1;
    const int column = deviceList.layout().indexOf("PID");
    for (int row = 0;; ++row) {
        if (row >= deviceList.fetchedCount()) {
            if (!deviceList.canFetchMore())
                return -1;
            deviceList.fetchMore();
            // A fetch that adds no rows ends the search instead of looping forever.
            if (row >= deviceList.fetchedCount())
                return -1;
        }
        QString id = deviceList.valueAt(row, column).toString();
        // Only trailing blanks go: "A12  " compares as "A12", while leading blanks are kept.
        while (id.endsWith(u' '))
            id.chop(1);
        if (accepts(id))
            return row;
    }
}
}

namespace deviceidsearch {

int rowWithId(DataSet& deviceList, const QString& id)
{
    // The exact scan may fetch the whole list before the case-insensitive scan starts again at row
    // 0.
    const int exact = firstRow(deviceList, [&id](const QString& candidate) { return candidate == id; });
    if (exact >= 0)
        return exact;
    return firstRow(deviceList,
                    [&id](const QString& candidate) { return candidate.compare(id, Qt::CaseInsensitive) == 0; });
}

int firstRowStartingWith(DataSet& deviceList, const QString& text)
{
    return firstRow(deviceList,
                    [&text](const QString& candidate) { return candidate.startsWith(text, Qt::CaseInsensitive); });
}

}
