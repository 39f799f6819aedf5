#pragma once

#include <QString>

class QFileDevice;
class QSaveFile;

/// Renames the save file over its target once every byte is on the disk. QSaveFile::commit()
/// alone misses a failure of the last buffered write: on a full disk the target would become an
/// empty or cut file, reported as written.
bool commitWhole(QSaveFile& file);

/// Why writing bytes more into file failed: a German sentence naming the cause where it is known
/// (the disk is full), with the system's text after it; the system's text alone otherwise.
QString writeFailure(const QFileDevice& file, qint64 bytes);
