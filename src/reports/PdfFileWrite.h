#pragma once

#include <QString>

class QIODevice;

/// Ends writing a PDF file with the one sentence every PDF output gives: "Die Datei "path" kann
/// nicht geschrieben werden: reason".
[[noreturn]] void throwPdfNotWritten(const QString& path, const QString& reason);

/// Writes what source holds from its current position on to path, beside the target and renamed
/// over it once every byte is on the disk: a full disk or a failing write leaves the old file (or
/// none), never a part. Throws through throwPdfNotWritten.
void writePdfFile(const QString& path, QIODevice& source);
