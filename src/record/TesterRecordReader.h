#pragma once

#include "record/TesterRecord.h"

#include <optional>

class QIODevice;

/// Reads record `index` (from 0) of an open, random-access data file of format 5: the 256 bytes at
/// 256 * index. Bytes beyond the end of the file read as 0xFF, so the partial last record of a
/// cut-off file still yields a record. Empty when the index is negative or the device cannot seek
/// or read: a read error must not pass as a record full of filler.
std::optional<TesterRecord> readTesterRecord(QIODevice& file, qint64 index);
