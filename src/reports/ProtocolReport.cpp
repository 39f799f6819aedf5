/*
 * Draws one sheet as a PDF with the protocol template, through the common report export.
 */
#include "reports/ProtocolReport.h"

#include "reports/PdfExport.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ProtocolTemplate.h"

int exportProtocolPdf(const ProtocolSheet& sheet, const QString& path, QDate reportDate)
{
    return exportReportPdf(protocolTemplate(), ProtocolSheetRows(sheet), path, reportDate);
}
