#pragma once

#include <QDate>

class DataSet;
class DeviceListFilter;

/// Narrows the filter's "nächste Prüfung" to the devices due up to today plus days, overdue ones
/// included, and to the devices whose last test failed; devices without a next test are not due.
/// The other columns' conditions stay.
void setDueCondition(DeviceListFilter& filter, const QDate& today, int days);
/// Narrows the device list to the devices due up to today plus days and nothing else.
void showDueDevices(DataSet& deviceList, const QDate& today, int days);
