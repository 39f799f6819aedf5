#include "masterdata/DeviceListCsv.h"

#include "data/DataSet.h"
#include "data/WholeFile.h"
#include "masterdata/DeviceListColumns.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// A spreadsheet takes a cell that starts with one of these as a formula (a name "=HYPERLINK(...)"
// would become a live link) unless a quote in front makes it text. A plain number keeps its sign
// and stays a number.
QString neutralisedFormula(const QString& text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    static const QRegularExpression kPlainNumber(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)*$"));
    if (text.isEmpty() || !kFormulaStarts.contains(text.front()) || kPlainNumber.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

QString csvField(QString text)
{
    text = neutralisedFormula(text);
    static const QString kNeedsQuotes = QStringLiteral(";\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return kNeedsQuotes.contains(c); }))
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(u';') + kLineEnd;
}
}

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
    const QByteArray bytes = "\xEF\xBB\xBF" + deviceListCsv(deviceList, locale).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitWhole(file))
        throw std::runtime_error(
            QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()).toStdString());
}
