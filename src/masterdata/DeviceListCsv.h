#pragma once

#include <QLocale>
#include <QString>

class DataSet;

/// The device list as a table a German spreadsheet opens without questions: the shown columns
/// under their grid headers, fields separated by ';', quoted where a field holds ';', a quote or
/// a line break, lines ending in CR LF. A field that a spreadsheet would take as a formula (it
/// starts with '=', '+', '-', '@', a tab or CR and is no plain number) gets a leading "'". Reads
/// every row the list's select delivers, so a filter in force narrows it; the current row stays.
QString deviceListCsv(DataSet& deviceList, const QLocale& locale);

/// The table's first line, the column headers, for writing it row by row.
QString deviceListCsvHeader();
/// The table's line of one row's texts (deviceListRowTexts).
QString deviceListCsvLine(const QStringList& texts);

/// Writes deviceListCsv as UTF-8 with a byte-order mark to path, whole or not at all. Throws
/// std::runtime_error, saying why in German, when the file cannot be written.
void writeDeviceListCsv(DataSet& deviceList, const QLocale& locale, const QString& path);
