#pragma once

class DataSet;

namespace devicetyperows {
/// Appends a device type with the next ID (the last row's plus 1) and class, norm and interval 0,
/// the lookup rows every database has; returns the ID. The row is left unposted.
int appendDeviceType(DataSet& deviceTypes);
}
