/*
 * Defines the device list's seventeen shown columns in one place and turns a row into their
 * display texts. Each column's field is looked up by name in the row's layout and its value
 * formatted by fieldText with the given locale. The DataSet overload forwards to the layout
 * overload with a lambda that reads the fetched row, so rows from the grid and rows read elsewhere
 * get the same texts.
 */
#include "masterdata/DeviceListColumns.h"

#include "data/DataSet.h"
#include "data/FieldText.h"

const QList<DeviceListColumn>& deviceListColumns()
{
    // Built once on the first call; every caller gets a reference to the same list.
    static const QList<DeviceListColumn> columns = {{"Geräte-ID", "PID", 100},
                                                    {"Kundennummer", "KUNDENNR", 100},
                                                    {"Kunde", "NACHNAME", 150},
                                                    {"Seriennummer", "SERIENNR", 100},
                                                    {"Gerätebezeichnung", "GERAETEBEZ", 150},
                                                    {"Gerätetyp", "TYP", 150},
                                                    {"Hersteller", "HERSTELLER", 120},
                                                    {"Prüfdatum", "PDATUM", 100},
                                                    {"nächste Prüfung", "NEXT", 100},
                                                    {"Ergebnis", "ERGTXT", 100},
                                                    {"SK", "KLASSE", 100},
                                                    {"Norm", "NORM", 100},
                                                    {"Ort", "ORT", 150},
                                                    {"Gebäude", "GEBAEUDE", 150},
                                                    {"Raum", "RAUM", 120},
                                                    {"Etage", "ETAGE", 64},
                                                    {"Intervall", "INTVTXT", 100}};
    return columns;
}

QStringList deviceListRowTexts(const DataSet& deviceList, int row, const QLocale& locale)
{
    // The lambda refers to deviceList and row, so it is only used within this call.
    return deviceListRowTexts(
        deviceList.layout(), [&deviceList, row](int column) { return deviceList.valueAt(row, column); }, locale);
}

QStringList deviceListRowTexts(const RowLayout& layout, const ColumnValue& value, const QLocale& locale)
{
    QStringList texts;
    for (const DeviceListColumn& column : deviceListColumns())
        texts << fieldText(value(layout.indexOf(column.field)), locale);
    return texts;
}
