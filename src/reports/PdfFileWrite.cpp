/*
 * Writes PDF output through a QSaveFile and turns every failure into the one shared error
 * sentence.
 */
#include "reports/PdfFileWrite.h"

#include "data/WholeFile.h"

#include <QSaveFile>

#include <stdexcept>

namespace {
// 1 MiB per read, so a large spool is never read into memory whole.
constexpr qint64 kCopyChunk = 1 << 20;
}

void throwPdfNotWritten(const QString& path, const QString& reason)
{
    throw std::runtime_error(
        QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, reason).toStdString());
}

void writePdfFile(const QString& path, QIODevice& source)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwPdfNotWritten(path, writeFailure(file, source.size()));
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        // If the source is not at its end yet nothing was read, the source failed.
        if (chunk.isEmpty())
            throwPdfNotWritten(path, source.errorString());
        if (file.write(chunk) != chunk.size())
            throwPdfNotWritten(path, writeFailure(file, source.size()));
    }
    // A failing commit is reported like a failing write.
    if (!commitWhole(file))
        throwPdfNotWritten(path, writeFailure(file, source.size()));
}
