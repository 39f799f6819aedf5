#pragma once

#include <QByteArray>

class ReceiveRing;

namespace testerversion {
/// What the tester is asked for its identification.
inline const QByteArray Request = QByteArray::fromHex("1102001bb1df");
/// The reply is complete with this many bytes, or given up after ReplyWaitMs.
constexpr int ReplyBytes = 20;
constexpr int ReplyWaitMs = 2500;
/// Testers up to this version cannot be operated remotely by this program.
constexpr qint32 NewestUnsupported = 0x07000000;

/// The version in the reply waiting in the ring: bytes 10 to 13 of it, little-endian, a missing
/// byte read as 0. Consumes the reply. No reply, or one of 50 bytes or more (no identification),
/// gives 0 and leaves the bytes unread.
qint32 takeVersion(ReceiveRing& ring);
}
