/*
 * Appends a device-type row with the next ID through keyrules, sets ID_NORM, ID_SK and ID_INTERV
 * to 0, and returns the new ID.
 */
#include "masterdata/DeviceTypeRows.h"

#include "data/DataSet.h"
#include "data/KeyRules.h"

namespace devicetyperows {

int appendDeviceType(DataSet& deviceTypes)
{
    const int id = keyrules::appendWithNextKey(deviceTypes, "ID");
    deviceTypes.field("ID_NORM").setInteger(0);
    deviceTypes.field("ID_SK").setInteger(0);
    deviceTypes.field("ID_INTERV").setInteger(0);
    return id;
}

}
