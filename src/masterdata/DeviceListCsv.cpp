#include "masterdata/DeviceListCsv.h"

#include "data/DataSet.h"
#include "data/WholeFile.h"
#include "masterdata/CsvLine.h"
#include "masterdata/DeviceListColumns.h"

#include <QSaveFile>

#include <stdexcept>

QString deviceListCsv(DataSet& deviceList, const QLocale& locale)
{
    QStringList headers;
    for (const DeviceListColumn& column : deviceListColumns())
        headers << column.header;
    QString csv = csvLine(headers);
    const int rows = deviceList.recordCount();
    for (int row = 0; row < rows; ++row)
        csv += csvLine(deviceListRowTexts(deviceList, row, locale));
    return csv;
}

void writeDeviceListCsv(DataSet& deviceList, const QLocale& locale, const QString& path)
{
    const QByteArray bytes = "\xEF\xBB\xBF" + deviceListCsv(deviceList, locale).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitWhole(file))
        throw std::runtime_error(
            QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()).toStdString());
}
