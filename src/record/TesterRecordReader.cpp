/*
 * Reads one fixed-size record from a random-access device. It checks the index, fills a 256-byte
 * buffer with 0xFF, seeks to index * 256 and reads until the buffer is full or the data ends, so
 * any bytes left unread stay 0xFF.
 */
#include "record/TesterRecordReader.h"

#include <QIODevice>

#include <limits>

std::optional<TesterRecord> readTesterRecord(QIODevice& file, qint64 index)
{
    if (!file.isReadable() || file.isSequential())
        return std::nullopt;
    // The upper bound keeps index * 256 from overflowing qint64.
    if (index < 0 || index > std::numeric_limits<qint64>::max() / TesterRecord::Size)
        return std::nullopt;
    QByteArray bytes(TesterRecord::Size, char(0xFF));
    const qint64 start = index * TesterRecord::Size;
    // Not seeking past the end: some devices (a read-only QBuffer) refuse that.
    if (start >= file.size())
        return TesterRecord::fromBytes(bytes);
    if (!file.seek(start))
        return std::nullopt;
    // A read may return fewer bytes than asked, so the loop repeats. A file of 300 bytes gives
    // record 1 its last 44 bytes plus 212 bytes of 0xFF.
    qint64 got = 0;
    while (got < TesterRecord::Size) {
        const qint64 n = file.read(bytes.data() + got, TesterRecord::Size - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    return TesterRecord::fromBytes(bytes);
}
