#pragma once

#include "reports/ReportRows.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class Database;
class SelectedRows;
struct ReportTemplate;

/// The rows of a select as report rows for one template, read once and kept small for reports of
/// many rows: of every row only the texts of the fields the data band prints; of the fields
/// printed elsewhere (page header and footer, pictures), which show the first row, only the
/// first row's value. Values print as the grids show them, numbers in the user's locale.
class CompactReportRows : public ReportRows
{
public:
    /// Reads every row of rows; pictures' blobs from db. Throws DatabaseError.
    CompactReportRows(const ReportTemplate& report, SelectedRows& rows, Database& db);

    int rowCount() const override { return m_rowCount; }
    bool offers(const QString& reportName) const override;
    /// A field printed outside the data band gives the first row's value whatever the row.
    QString text(int row, const QString& reportName) const override;
    QByteArray bytes(int row, const QString& reportName) const override;

private:
    // Every row's texts of the data band's fields, one after the other in UTF-8.
    QStringList m_rowFields;
    QByteArray m_texts;
    std::vector<qsizetype> m_ends; // where each text ends in m_texts
    int m_rowCount = 0;
    QHash<QString, QString> m_firstRowTexts;
    QHash<QString, QByteArray> m_firstRowBytes;
};
