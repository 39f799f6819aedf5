#include "reports/PdfDocument.h"

#include "reports/PdfExport.h"
#include "reports/ReportRenderer.h"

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

PdfDocument::PdfDocument(const QString& title)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(kResolution);
    m_writer->setTitle(title);
    m_writer->setCreator(kProgramName);
}

PdfDocument::~PdfDocument()
{
    if (m_painter.isActive())
        m_painter.end();
}

int PdfDocument::add(const ReportTemplate& report, const ReportDataLink& data, QDate reportDate)
{
    const int pages = ReportRenderer(report, data, reportDate).render(*m_writer, m_painter);
    m_pages += pages;
    return pages;
}

void PdfDocument::save(const QString& path)
{
    if (!m_painter.isActive())
        throwNotWritten(path, QStringLiteral("Das Dokument enthält keine Seite."));
    m_painter.end();
    // Written beside the target and renamed over it once every byte is on the disk: a full disk
    // or a failing write leaves the old file (or none), never a part.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwNotWritten(path, file.errorString());
    // commit() alone misses a failure of the last buffered write (a small document on a full
    // disk then becomes an empty file), so the buffer is flushed and checked first.
    const QByteArray& bytes = m_buffer.data();
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throwNotWritten(path, file.errorString());
}
