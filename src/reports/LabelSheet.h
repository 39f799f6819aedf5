#pragma once

#include "reports/LabelLayout.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplate.h"
#include "reports/TestLabel.h"

#include <QHash>

/// Test labels as a report: each data row is one row of labels across the sheet, so the report
/// path lays labels out, previews, prints and exports them like any other report. A label's
/// fields carry its column's number: "ID1", "GEPRUEFT1", "NAECHSTE1", "PRUEFER1", "NEHMER1" and
/// the picture "QR1" (the device ID as a QR code).
class LabelSheetRows : public ReportRows
{
public:
    LabelSheetRows(QList<TestLabel> labels, LabelLayout layout);

    int rowCount() const override;
    bool offers(const QString& reportName) const override;
    QString text(int row, const QString& reportName) const override;
    QByteArray bytes(int row, const QString& reportName) const override;

private:
    /// The label a field of a row names; nullptr past the last label or for unknown names.
    const TestLabel* labelOf(int row, const QString& reportName, QString* field) const;

    QList<TestLabel> m_labels;
    int m_columns;
    mutable QHash<QString, QByteArray> m_codes;
};

/// The labels' report at true size on the layout's paper.
ReportTemplate labelSheetTemplate(LabelLayout layout);

/// Writes the labels to a PDF at path (whole or not at all) and returns its number of pages.
/// Throws std::runtime_error when there is no label or the file cannot be written.
int exportLabelsPdf(const QList<TestLabel>& labels, LabelLayout layout, const QString& path);
