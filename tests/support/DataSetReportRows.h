#pragma once

#include "reports/ReportRows.h"

#include <QHash>
#include <QStringList>

class DataSet;

/// The rows of an open data set as report rows, every field under its own name: the reference the
/// summary's compact rows are compared with. Reading moves the data set's current row.
class DataSetReportRows : public ReportRows
{
public:
    explicit DataSetReportRows(DataSet& dataSet);

    int rowCount() const override;
    bool offers(const QString& reportName) const override;
    QString text(int row, const QString& reportName) const override;
    QByteArray bytes(int row, const QString& reportName) const override;

private:
    QVariant value(int row, const QString& reportName) const;

    DataSet* m_dataSet;
};
