#include "masterdata/DueFilter.h"

#include "data/DateText.h"
#include "masterdata/DeviceListFilter.h"

#include <algorithm>

void setDueCondition(DeviceListFilter& filter, const QDate& today, int days)
{
    const auto& columns = DeviceListFilter::columns();
    const auto next = std::find_if(columns.begin(), columns.end(),
                                   [](const FilterColumn& column) { return column.field == "NEXT"; });
    FilterCondition due;
    due.kind = FilterCondition::Kind::Range;
    // Kept as text like a typed range, so the filter dialog shows it for changing or clearing.
    due.to = datetext::formatDate(today.addDays(days));
    filter.setCondition(int(next - columns.begin()), due);
    filter.setFailedAreDue(true);
}

void showDueDevices(DataSet& deviceList, const QDate& today, int days)
{
    DeviceListFilter filter;
    setDueCondition(filter, today, days);
    filter.applyTo(deviceList);
}
