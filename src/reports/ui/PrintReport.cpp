#include "reports/ui/PrintReport.h"

#include "reports/ReportRenderer.h"

#include <QPrinter>

int printReport(const ReportTemplate& report, const ReportRows& rows, QPrinter& printer)
{
    // The renderer places everything from the paper's corner, whatever the printer's margins.
    printer.setFullPage(true);
    return ReportRenderer(report, rows).render(printer);
}
