// libFuzzer target: any bytes as if the tester had sent them, through the receive ring and the
// message interpretation, interpreted at each terminator byte as the serial link does.
#include "link/ReceiveRing.h"
#include "link/TesterMessageReader.h"
#include "link/TesterVersion.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Beyond the ring's size unread bytes overwrite each other, as they may; what follows checks
    // a ring that holds everything.
    if (size >= std::size_t(ReceiveRing::Size))
        return -1;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    ReceiveRing ring;
    TesterMessageReader reader;
    for (const char c : input) {
        const auto byte = static_cast<unsigned char>(c);
        ring.store(byte);
        if (byte != 0x03 && byte != 0x04 && byte != 0x0A)
            continue;
        const int unread = ring.unread();
        const quint32 before = ring.readCount();
        const TesterMessageReader::Result result = reader.read(ring);
        if (int(ring.readCount() - before) > unread)
            finding("read beyond what arrived");
        if (result.status && (*result.status < '0' || *result.status > '7'))
            finding("a status character that is none");
        // A complete record is 256 bytes that came after a 'D', byte for byte, and its frame's
        // end byte right behind them.
        if (reader.recordComplete() && !input.contains('D' + reader.record().toBytes() + '\x03'))
            finding("a record that was not sent whole");
    }

    ReceiveRing reply;
    for (qsizetype i = 0; i < qMin<qsizetype>(input.size(), 60); ++i)
        reply.store(static_cast<unsigned char>(input[i]));
    const int length = reply.unread();
    testerversion::takeVersion(reply);
    if (reply.unread() != (length >= 50 ? length : 0))
        finding("identification reply consumed in part");
    return 0;
}
