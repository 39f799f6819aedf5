/*
 * Renders one report into an in-memory document titled after the template, saves it to path and
 * returns its page count.
 */
#include "reports/PdfExport.h"

#include "reports/PdfDocument.h"
#include "reports/ReportTemplate.h"

int exportReportPdf(const ReportTemplate& report, const ReportRows& rows, const QString& path, QDate reportDate)
{
    PdfDocument document(report.title);
    const int pages = document.add(report, rows, reportDate);
    document.save(path);
    return pages;
}
