#pragma once

class QSaveFile;

/// Renames the save file over its target once every byte is on the disk. QSaveFile::commit()
/// alone misses a failure of the last buffered write: on a full disk the target would become an
/// empty or cut file, reported as written.
bool commitWhole(QSaveFile& file);
