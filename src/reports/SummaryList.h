#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class DataModule;
class ReportRows;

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
    /// order, and re-reads summaryRows; the device list stays as it is. Notes the devices whose
    /// next test is no date (impossibleNextDate) in impossibleNextDates when given. Returns the
    /// number of rows written.
    int fillFromDeviceList(QStringList* impossibleNextDates = nullptr);
    /// The summary rows and the contractor as the report prints them, read anew.
    std::shared_ptr<const ReportRows> reportRows();
    /// Writes the report over the summary rows and the contractor; returns the number of pages.
    int exportPdf(const QString& path, QDate reportDate = QDate::currentDate());
    /// Deletes every summary row.
    void clear();

private:
    DataModule& m_module;
};
