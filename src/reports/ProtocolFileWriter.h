#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <future>
#include <vector>

/// Cuts documents of many protocols into a file per protocol on a thread of its own, one document
/// at a time, while the caller draws the next: writing a file waits for the disk, drawing needs
/// the processor. Each file is refused as pdfTargetRefusal says just before it is written; a file
/// that fails ends its document's files there.
class ProtocolFileWriter
{
public:
    /// A protocol's pages in the document and the file they go to.
    struct File
    {
        QString path;
        int firstPage; // 0-based
        int pages;
    };
    /// What the files of a document came to: those written, in order, and the failure that
    /// ended them (a std::runtime_error naming the file), if one did.
    struct Written
    {
        QStringList files;
        std::exception_ptr failure;
    };

    explicit ProtocolFileWriter(QString databasePath);
    /// Waits for the files under way.
    ~ProtocolFileWriter();
    ProtocolFileWriter(const ProtocolFileWriter&) = delete;
    ProtocolFileWriter& operator=(const ProtocolFileWriter&) = delete;

    /// Starts on the files of pdf; the files of the previous document must have been waited for.
    void start(QByteArray pdf, std::vector<File> files);
    /// Waits for the files under way; nothing when none are.
    Written finish();

private:
    static Written write(const QByteArray& pdf, const std::vector<File>& files, const QString& databasePath);

    const QString m_databasePath;
    std::future<Written> m_underWay;
};
