#pragma once

#include <QtGlobal>

#include <array>

/// The bytes received from the tester and not yet interpreted: 2048 slots addressed by a write
/// and a read count that only ever grow. More than 2047 unread bytes overwrite the oldest.
class ReceiveRing
{
public:
    static constexpr int Size = 2048;

    void store(unsigned char byte)
    {
        m_bytes[m_written & Mask] = byte;
        ++m_written;
    }
    int unread() const { return int((m_written - m_read) & Mask); }
    /// The unread byte at that distance from the next one; the caller keeps below unread().
    unsigned char peek(int offset = 0) const { return m_bytes[(m_read + quint32(offset)) & Mask]; }
    unsigned char take() { return m_bytes[m_read++ & Mask]; }
    void skip(int count) { m_read += quint32(count); } // count <= unread()

    quint32 writeCount() const { return m_written; }
    quint32 readCount() const { return m_read; }

private:
    static constexpr quint32 Mask = Size - 1;
    std::array<unsigned char, Size> m_bytes{};
    quint32 m_written = 0;
    quint32 m_read = 0;
};
