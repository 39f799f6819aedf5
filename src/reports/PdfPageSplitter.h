#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

/// A PDF document in memory whose pages go to files of their own, a run of pages each, every file
/// a whole document with the source's document information (title, creator). Making one document
/// of many reports and dividing it costs far less than a document per report: the fonts are
/// embedded once, not once per file.
class PdfPageSplitter
{
public:
    /// Reads the document; throws std::runtime_error when it cannot.
    explicit PdfPageSplitter(QByteArray pdf);
    ~PdfPageSplitter();
    PdfPageSplitter(const PdfPageSplitter&) = delete;
    PdfPageSplitter& operator=(const PdfPageSplitter&) = delete;

    int pageCount() const;
    /// Writes count pages from the 0-based page first on to path whole, replacing what is there
    /// only once every byte is on the disk; throws std::runtime_error naming the file when it
    /// cannot be written.
    void write(int first, int count, const QString& path) const;

private:
    struct Source;
    // The parsed document reads its streams from these bytes until it goes.
    QByteArray m_pdf;
    std::unique_ptr<Source> m_source;
};
