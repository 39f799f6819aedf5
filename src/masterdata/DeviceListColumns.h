#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class DataSet;
class RowLayout;

/// A column's value in the row at hand, by its number in the row's layout.
using ColumnValue = std::function<QVariant(int column)>;

/// One shown column of the device list: its header, its field and its width in pixels.
struct DeviceListColumn
{
    QString header;
    QString field;
    int width;
};

/// The device list's shown columns in the order of the grid; the grid, the CSV export and
/// qxtool all take them from here.
const QList<DeviceListColumn>& deviceListColumns();

/// The texts of one fetched row of the device list in the shown columns, as the grid shows them:
/// dates dd.MM.yyyy, numbers with locale's decimal separator, a missing value empty.
QStringList deviceListRowTexts(const DataSet& deviceList, int row, const QLocale& locale);
/// The same for a row read elsewhere with the device list's select (see readDeviceList).
QStringList deviceListRowTexts(const RowLayout& layout, const ColumnValue& value, const QLocale& locale);
