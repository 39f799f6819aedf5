#include "reports/PdfExport.h"

#include "reports/ReportRenderer.h"
#include "reports/ReportTemplate.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>

#include <stdexcept>

namespace {
// Positions in device units then land on exact points of the page.
constexpr int kResolution = 1200;

[[noreturn]] void throwNotWritten(const QString& path, const QString& reason)
{
    throw std::runtime_error(
        QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, reason).toStdString());
}
}

int exportReportPdf(const ReportTemplate& report, const ReportDataLink& data, const QString& path, QDate reportDate)
{
    // The document is made in memory first: the PDF engine closes its device when it ends, which
    // a QSaveFile must not be, and a rendering failure then leaves the target untouched.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&document);
        writer.setResolution(kResolution);
        writer.setTitle(report.title);
        writer.setCreator(kProgramName);
        pages = ReportRenderer(report, data, reportDate).render(writer);
    }
    // Written beside the target and renamed over it once every byte is on the disk: a full disk
    // or a failing write leaves the old file (or none), never a part.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwNotWritten(path, file.errorString());
    // commit() alone misses a failure of the last buffered write (a small document on a full
    // disk then becomes an empty file), so the buffer is flushed and checked first.
    if (file.write(document.data()) != document.data().size() || !file.flush() || !file.commit())
        throwNotWritten(path, file.errorString());
    return pages;
}
