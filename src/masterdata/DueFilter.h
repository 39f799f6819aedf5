#pragma once

#include <QDate>

class DeviceListFilter;

/// Narrows the filter's "nächste Prüfung" to the devices due up to today plus days, overdue ones
/// included; devices without a next test are not due. The other columns' conditions stay.
void setDueCondition(DeviceListFilter& filter, const QDate& today, int days);
