/*
 * Byte 0 is checked first, then byte 3. For byte 3 equal to 5, the whole first word splits format
 * 2 from format 3.
 */
#include "record/DataFormat.h"

#include <QtEndian>

namespace {
constexpr DataFormat kFormat1{1, 242};
constexpr DataFormat kFormat5{5, 256};
constexpr DataFormat kFormat4{4, 256};
constexpr DataFormat kFormat3{3, 256};
constexpr DataFormat kFormat2{2, 256};
constexpr DataFormat kFormat0{0, 171};

constexpr quint32 kLastFormat2Version = 0x05000207;
}

DataFormat detectDataFormat(QByteArrayView head)
{
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(head[i]); };

    if (!head.isEmpty() && byteAt(0) == 0xFF)
        return kFormat1;
    if (head.size() < 4)
        return kFormat0;
    switch (byteAt(3)) {
    case 7:
        return kFormat5;
    case 6:
        return kFormat4;
    case 5:
        // Bytes 0 to 3 are read little-endian. A word above kLastFormat2Version is format 3; one
        // up to and including it is format 2.
        return qFromLittleEndian<quint32>(head.data()) > kLastFormat2Version ? kFormat3 : kFormat2;
    default:
        return kFormat0;
    }
}

qint64 AnnouncedRecordCount(qint64 fileSize, const DataFormat& format)
{
    // A non-positive size or record length gives 0, which also keeps the division from dividing by
    // zero. Example: a 1000-byte format 5 file gives 1000 / 256 = 3.
    if (fileSize <= 0 || format.recordLength <= 0)
        return 0;
    return fileSize / format.recordLength;
}
