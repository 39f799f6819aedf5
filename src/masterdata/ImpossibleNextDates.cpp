/*
 * Scans the device-list rows for those that have a test date and an interval but no next-test
 * date, and writes one German sentence for each.
 */
#include "masterdata/ImpossibleNextDates.h"

#include "data/DataSet.h"
#include "data/DateText.h"

QStringList impossibleNextDates(DataSet& deviceList)
{
    QStringList findings;
    const int count = deviceList.recordCount();
    // Goes over every row the data set holds, reading cells by row and column index.
    for (int row = 0; row < count; ++row) {
        const QString finding = impossibleNextDate(
            deviceList.layout(), [&deviceList, row](int column) { return deviceList.valueAt(row, column); });
        if (!finding.isEmpty())
            findings << finding;
    }
    return findings;
}

QString impossibleNextDate(const RowLayout& layout, const ColumnValue& value)
{
    const QVariant date = value(layout.indexOf("PDATUM"));
    const QVariant interval = value(layout.indexOf("INTVINT"));
    // A row is reported only when PDATUM and INTVINT are both present and NEXT is null. A missing
    // date or interval is never reported.
    if (date.isNull() || interval.isNull() || !value(layout.indexOf("NEXT")).isNull())
        return {};
    // The device ID is trimmed; the interval is printed as stored.
    return QString("Geräte-ID %1: Prüfdatum %2 plus %3 Tage ergibt kein gültiges Datum; die nächste Prüfung "
                   "bleibt leer.")
        .arg(value(layout.indexOf("PID")).toString().trimmed(), datetext::formatDate(date.toDate()),
             interval.toString());
}
