#pragma once

#include <QByteArray>
#include <QDate>
#include <QPainter>
#include <QString>

#include <memory>

class QIODevice;
class QPdfWriter;
class ReportRows;
struct ReportTemplate;

/// A PDF file made of one or more reports, each from a new page on, with this program as its
/// creator. The document grows aside and goes to its file whole in save(): the PDF engine closes
/// its device when it ends, which a QSaveFile must not be, and a failure while rendering then
/// leaves the target untouched.
class PdfDocument
{
public:
    /// Where the document grows: in memory, or for documents of many reports in a temporary
    /// file, so that their size is bounded by the disk, not the memory.
    enum class Spool { Memory, TemporaryFile };

    explicit PdfDocument(const QString& title, Spool spool = Spool::Memory);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    /// Appends the report's pages and returns their number; throws like ReportRenderer::render.
    int add(const ReportTemplate& report, const ReportRows& rows, QDate reportDate);
    int pageCount() const { return m_pages; }
    /// Ends the document and writes it to path, replacing what is there only once every byte
    /// is on the disk. Throws std::runtime_error naming the file when it cannot be written, or
    /// when the document has no page.
    void save(const QString& path);
    /// Ends a document spooled in memory and returns it whole; empty when it has no page.
    QByteArray bytes();

private:
    std::unique_ptr<QIODevice> m_spool;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    int m_pages = 0;
};
