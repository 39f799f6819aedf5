#include "masterdata/ImpossibleNextDates.h"

#include "data/DataSet.h"
#include "data/DateText.h"

QStringList impossibleNextDates(DataSet& deviceList)
{
    const RowLayout& layout = deviceList.layout();
    const int pid = layout.indexOf("PID");
    const int tested = layout.indexOf("PDATUM");
    const int days = layout.indexOf("INTVINT");
    const int next = layout.indexOf("NEXT");
    QStringList findings;
    const int count = deviceList.recordCount();
    for (int row = 0; row < count; ++row) {
        const QVariant date = deviceList.valueAt(row, tested);
        const QVariant interval = deviceList.valueAt(row, days);
        if (date.isNull() || interval.isNull() || !deviceList.valueAt(row, next).isNull())
            continue;
        findings << QString("Geräte-ID %1: Prüfdatum %2 plus %3 Tage ergibt kein gültiges Datum; die nächste Prüfung "
                            "bleibt leer.")
                        .arg(deviceList.valueAt(row, pid).toString().trimmed(), datetext::formatDate(date.toDate()),
                             interval.toString());
    }
    return findings;
}
