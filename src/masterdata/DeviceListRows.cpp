/*
 * Opens a row-by-row reader over the device-list select, using the data set's current condition
 * and parameters, optionally ANDed with a narrowing.
 */
#include "masterdata/DeviceListRows.h"

#include "data/DataModuleSql.h"
#include "data/DataSet.h"
#include "data/SelectWithCondition.h"

std::unique_ptr<SelectedRows> readDeviceList(const DataSet& deviceList, const QString& narrowing)
{
    static const QString select = datamodulesql::deviceList().select;
    QString condition = deviceList.selectCondition();
    // Both parts are wrapped in parentheses so an OR in either one cannot bind across the AND. The
    // reader gets only the data set's parameters, so a narrowing cannot bring bound parameters of
    // its own.
    if (!narrowing.isEmpty())
        condition = condition.isEmpty() ? narrowing : "(" + condition + ") AND (" + narrowing + ")";
    return std::make_unique<SelectedRows>(deviceList.database(), selectWithCondition(select, condition),
                                          deviceList.selectConditionParams());
}
