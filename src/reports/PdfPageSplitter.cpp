/*
 * Parses a PDF held in memory with qpdf once and keeps its page list. To write a run of pages, it
 * copies them into an empty qpdf document together with the source's /Info dictionary. It then
 * serializes that document to memory and hands it to writePdfFile.
 */
#include "reports/PdfPageSplitter.h"

#include "reports/PdfFileWrite.h"

#include <QBuffer>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>
#include <vector>

struct PdfPageSplitter::Source
{
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
};

// m_pdf is declared before m_source, so its bytes exist before the parse reads them and are
// destroyed only after m_source.
PdfPageSplitter::PdfPageSplitter(QByteArray pdf)
    : m_pdf(std::move(pdf))
    , m_source(std::make_unique<Source>())
{
    try {
        m_source->pdf.processMemoryFile("PDF", m_pdf.constData(), std::size_t(m_pdf.size()));
        m_source->pages = QPDFPageDocumentHelper(m_source->pdf).getAllPages();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            QString("Das erzeugte PDF-Dokument kann nicht gelesen werden: %1").arg(e.what()).toStdString());
    }
}

PdfPageSplitter::~PdfPageSplitter() = default;

int PdfPageSplitter::pageCount() const
{
    return int(m_source->pages.size());
}

void PdfPageSplitter::write(int first, int count, const QString& path) const
{
    // With 10 pages, first 8 and count 3 end at 11 > 10, so the call is refused and the message
    // names pages 9 to 11.
    if (first < 0 || count < 1 || first + count > pageCount())
        throwPdfNotWritten(path, QString("Die Seiten %1 bis %2 gibt es nicht.").arg(first + 1).arg(first + count));
    std::shared_ptr<Buffer> bytes;
    try {
        QPDF part;
        part.emptyPDF();
        QPDFPageDocumentHelper pages(part);
        for (int page = first; page < first + count; ++page)
            pages.addPage(m_source->pages[std::size_t(page)], false);
        // The document information is copied only when /Info is an indirect object.
        const QPDFObjectHandle info = m_source->pdf.getTrailer().getKey("/Info");
        if (info.isIndirect())
            part.getTrailer().replaceKey("/Info", part.copyForeignObject(info));
        QPDFWriter writer(part);
        writer.setOutputMemory();
        // The output keeps at least the source's PDF version.
        writer.setMinimumPDFVersion(m_source->pdf.getPDFVersion());
        // Every stream as the engine wrote it: neither decoded to be checked nor compressed anew.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
        bytes = writer.getBufferSharedPointer();
    } catch (const std::exception& e) {
        throwPdfNotWritten(path, QString("Die Seiten lassen sich nicht herauslösen: %1").arg(e.what()));
    }
    // fromRawData wraps the qpdf buffer without copying, and the shared pointer in bytes keeps
    // that buffer alive until writePdfFile returns.
    QByteArray view
        = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize()));
    QBuffer source(&view);
    source.open(QIODevice::ReadOnly);
    writePdfFile(path, source);
}
