#include "reports/PdfExport.h"

#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QPdfWriter>

#include <stdexcept>

namespace {
// Positions in device units then land on exact points of the page.
constexpr int kResolution = 1200;
}

int exportReportPdf(const ReportTemplate& report, const ReportDataLink& data, const QString& path, QDate reportDate)
{
    // QPdfWriter only warns on the console when it cannot open its file.
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw std::runtime_error(QString("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                         .arg(path, probe.errorString())
                                         .toStdString());
    }
    QPdfWriter writer(path);
    writer.setResolution(kResolution);
    writer.setTitle(report.title);
    writer.setCreator(kProgramName);
    return ReportRenderer(report, data, reportDate).render(writer);
}
