/*
 * Builds the device list as CSV text: a header line from the column definitions, then one csvLine
 * per row from deviceListRowTexts. It then writes that text through QSaveFile, so the file at the
 * target path changes only when the whole write is committed.
 */
#include "masterdata/DeviceListCsv.h"

#include "data/DataSet.h"
#include "data/WholeFile.h"
#include "masterdata/CsvLine.h"
#include "masterdata/DeviceListColumns.h"

#include <QSaveFile>

#include <stdexcept>

QString deviceListCsvHeader()
{
    QStringList headers;
    for (const DeviceListColumn& column : deviceListColumns())
        headers << column.header;
    return csvLine(headers);
}

QString deviceListCsvLine(const QStringList& texts)
{
    return csvLine(texts);
}

QString deviceListCsv(DataSet& deviceList, const QLocale& locale)
{
    QString csv = deviceListCsvHeader();
    const int rows = deviceList.recordCount();
    for (int row = 0; row < rows; ++row)
        csv += csvLine(deviceListRowTexts(deviceList, row, locale));
    return csv;
}

void writeDeviceListCsv(DataSet& deviceList, const QLocale& locale, const QString& path)
{
    // The three leading bytes are the UTF-8 byte-order mark, which tells spreadsheets to read the
    // text as UTF-8.
    const QByteArray bytes = "\xEF\xBB\xBF" + deviceListCsv(deviceList, locale).toUtf8();
    QSaveFile file(path);
    // A failed open, a short write or a failed commit each throw. An uncommitted QSaveFile drops
    // its temporary file, so any old file at path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitWhole(file))
        throw std::runtime_error(
            QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()).toStdString());
}
