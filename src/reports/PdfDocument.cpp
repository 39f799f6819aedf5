#include "reports/PdfDocument.h"

#include "reports/PdfExport.h"
#include "reports/PdfFileWrite.h"
#include "reports/ReportRenderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace {
// Positions in device units then land on exact points of the page.
constexpr int kResolution = 1200;
}

PdfDocument::PdfDocument(const QString& title, Spool spool)
{
    if (spool == Spool::Memory)
        m_spool = std::make_unique<QBuffer>();
    else
        m_spool = std::make_unique<QTemporaryFile>();
    // A spool that cannot be opened shows in save(), where the target is named.
    m_spool->open(QIODevice::ReadWrite);
    m_writer = std::make_unique<QPdfWriter>(m_spool.get());
    m_writer->setResolution(kResolution);
    m_writer->setTitle(title);
    m_writer->setCreator(kProgramName);
}

PdfDocument::~PdfDocument()
{
    if (m_painter.isActive())
        m_painter.end();
}

int PdfDocument::add(const ReportTemplate& report, const ReportRows& rows, QDate reportDate)
{
    const int pages = ReportRenderer(report, rows, reportDate).render(*m_writer, m_painter);
    m_pages += pages;
    return pages;
}

void PdfDocument::save(const QString& path)
{
    if (!m_painter.isActive())
        throwPdfNotWritten(path, QStringLiteral("Das Dokument enthält keine Seite."));
    m_painter.end();
    // The engine writes without looking at the result; a spool file that ran out of space says
    // so here, before a cut document could replace the target.
    const auto* spoolFile = qobject_cast<QFileDevice*>(m_spool.get());
    if (spoolFile && spoolFile->error() != QFileDevice::NoError)
        throwPdfNotWritten(path, spoolFile->errorString());
    if (!m_spool->isOpen() && !m_spool->open(QIODevice::ReadOnly))
        throwPdfNotWritten(path, m_spool->errorString());
    m_spool->seek(0);
    writePdfFile(path, *m_spool);
}

QByteArray PdfDocument::bytes()
{
    // Only memory cannot fail while the engine writes; a spool file goes through save().
    auto* memory = qobject_cast<QBuffer*>(m_spool.get());
    Q_ASSERT(memory);
    if (m_painter.isActive())
        m_painter.end();
    return memory && m_pages > 0 ? memory->data() : QByteArray();
}
