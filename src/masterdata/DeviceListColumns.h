#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class DataSet;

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
