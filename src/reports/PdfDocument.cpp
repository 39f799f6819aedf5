#include "reports/PdfDocument.h"

#include "data/WholeFile.h"
#include "reports/PdfExport.h"
#include "reports/ReportRenderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <stdexcept>

namespace {
// Positions in device units then land on exact points of the page.
constexpr int kResolution = 1200;
constexpr qint64 kCopyChunk = 1 << 20;

[[noreturn]] void throwNotWritten(const QString& path, const QString& reason)
{
    throw std::runtime_error(
        QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, reason).toStdString());
}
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
        throwNotWritten(path, QStringLiteral("Das Dokument enthält keine Seite."));
    m_painter.end();
    // The engine writes without looking at the result; a spool file that ran out of space says
    // so here, before a cut document could replace the target.
    const auto* spoolFile = qobject_cast<QFileDevice*>(m_spool.get());
    if (spoolFile && spoolFile->error() != QFileDevice::NoError)
        throwNotWritten(path, spoolFile->errorString());
    if (!m_spool->isOpen() && !m_spool->open(QIODevice::ReadOnly))
        throwNotWritten(path, m_spool->errorString());
    m_spool->seek(0);

    // Written beside the target and renamed over it once every byte is on the disk: a full disk
    // or a failing write leaves the old file (or none), never a part.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwNotWritten(path, writeFailure(file, m_spool->size()));
    while (!m_spool->atEnd()) {
        const QByteArray chunk = m_spool->read(kCopyChunk);
        if (chunk.isEmpty())
            throwNotWritten(path, m_spool->errorString());
        if (file.write(chunk) != chunk.size())
            throwNotWritten(path, writeFailure(file, m_spool->size()));
    }
    if (!commitWhole(file))
        throwNotWritten(path, writeFailure(file, m_spool->size()));
}
