#pragma once

#include <QStringList>

class DataSet;

/// Devices for the device list, the device view and the locations, by T_DATEN.ID (= ID_PID):
/// 1 "815" (customer 10001, type 2 with 91 days, location 3, tests 1 to 3, last 10.01.2024),
/// 2 "a-101" (10001, type 1 with 365 days, location 1, one test 01.03.2024),
/// 3 "A-200" (customer 20002, type 1, location 4, one test 15.06.2023),
/// 4 "O'Brien" (20002, no type, no location, no test), 5 "50%_Teil" (20002, type 1, no test),
/// 6 "77  " (10001, trailing blanks, type 1, one test 02.02.2024) and 7 without a known customer.
/// Locations 1 (empty), 3 "Backstube" and 4 "Lager": location 2 was deleted.
QStringList deviceRows();

/// The PID of every row the device list holds now, in its order.
QStringList listedPids(DataSet& deviceList);
