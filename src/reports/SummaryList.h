#pragma once

#include <QDate>
#include <QString>

class DataModule;

/// The summary of tested devices: T_SPROTO filled with a copy of every device of the device list
/// (deviceList, filtered or not), printed as "Übersicht Protokolle", and emptied again.
class SummaryList
{
public:
    explicit SummaryList(DataModule& module);

    /// Appends a summary row numbered one after the last row (1 on an empty table), posts it and
    /// returns its number.
    int nextSummaryRowId();
    /// Copies the devices into T_SPROTO, numbered on from the last row in the device list's
    /// order, and re-reads summaryRows; leaves the device list on the device it was on. Returns the
    /// number of rows written.
    int fillFromDeviceList();
    /// Writes the report over the summary rows and the contractor; returns the number of pages.
    int exportPdf(const QString& path, QDate reportDate = QDate::currentDate());
    /// Deletes every summary row.
    void clear();

private:
    DataModule& m_module;
};
