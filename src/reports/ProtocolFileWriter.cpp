/*
 * Runs at most one document's files at a time on a background thread held in a std::future. start
 * hands the bytes and file list to std::async, finish collects what was written, and the
 * destructor waits so the thread does not outlive the writer. Failures inside the thread are
 * caught and returned in Written, not thrown.
 */
#include "reports/ProtocolFileWriter.h"

#include "reports/PdfPageSplitter.h"
#include "reports/PdfTarget.h"

#include <stdexcept>

ProtocolFileWriter::ProtocolFileWriter(QString databasePath)
    : m_databasePath(std::move(databasePath))
{ }

ProtocolFileWriter::~ProtocolFileWriter()
{
    if (m_underWay.valid())
        m_underWay.wait();
}

void ProtocolFileWriter::start(QByteArray pdf, std::vector<File> files)
{
    Q_ASSERT(!m_underWay.valid());
    m_underWay = std::async(std::launch::async,
                            [pdf = std::move(pdf), files = std::move(files), databasePath = m_databasePath] {
                                return write(pdf, files, databasePath);
                            });
}

ProtocolFileWriter::Written ProtocolFileWriter::finish()
{
    // get leaves the future invalid, so start may be called again; with nothing under way the
    // result is an empty Written.
    return m_underWay.valid() ? m_underWay.get() : Written{};
}

ProtocolFileWriter::Written ProtocolFileWriter::write(const QByteArray& pdf, const std::vector<File>& files,
                                                      const QString& databasePath)
{
    Written written;
    try {
        // The document is parsed once and the files are taken from it in list order. A throw from
        // the check or the split stops the loop, so written.files holds exactly the files before
        // it.
        const PdfPageSplitter split(pdf);
        for (const File& file : files) {
            // Asked again here: the file may have come into the way while its protocol was drawn.
            if (const QString refusal = pdfTargetRefusal(file.path, databasePath); !refusal.isEmpty())
                throw std::runtime_error(refusal.toStdString());
            split.write(file.firstPage, file.pages, file.path);
            written.files << file.path;
        }
    } catch (...) {
        written.failure = std::current_exception();
    }
    return written;
}
