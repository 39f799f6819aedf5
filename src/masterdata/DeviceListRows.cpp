#include "masterdata/DeviceListRows.h"

#include "data/DataModuleSql.h"
#include "data/DataSet.h"
#include "data/SelectWithCondition.h"

std::unique_ptr<SelectedRows> readDeviceList(const DataSet& deviceList)
{
    static const QString select = datamodulesql::deviceList().select;
    return std::make_unique<SelectedRows>(deviceList.database(),
                                          selectWithCondition(select, deviceList.selectCondition()),
                                          deviceList.selectConditionParams());
}
