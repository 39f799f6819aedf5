/*
 * Reads the tester's identification reply from the receive ring and assembles the version from
 * bytes 10 to 13 of it.
 */
#include "link/TesterVersion.h"

#include "link/ReceiveRing.h"

#include <array>

namespace testerversion {
qint32 takeVersion(ReceiveRing& ring)
{
    constexpr int Longest = 50;
    const int length = ring.unread();
    // This length check keeps every byte taken within the 50-byte array.
    if (length == 0 || length >= Longest)
        return 0;
    std::array<unsigned char, Longest> reply{};
    for (int i = 0; i < length; ++i)
        reply[i] = ring.take();
    const quint32 version
        = quint32(reply[10]) | quint32(reply[11]) << 8 | quint32(reply[12]) << 16 | quint32(reply[13]) << 24;
    return qint32(version);
}
}
