#include "link/TesterMessageReader.h"

#include "link/ReceiveRing.h"

namespace {
constexpr unsigned char Stx = 0x02;
constexpr unsigned char Etx = 0x03;
constexpr unsigned char Ack = 0x06;
constexpr unsigned char StatusStart = 0x14;
constexpr unsigned char Nak = 0x15;
constexpr unsigned char FrameKind = 'D';

bool isStatusCharacter(unsigned char c)
{
    return c >= '0' && c <= '7';
}
}

void TesterMessageReader::reset()
{
    m_inFrame = false;
    m_stage = Stage::WaitingForD;
    m_count = 0;
    m_bytes.fill(0);
    m_record = TesterRecord();
    m_complete = false;
}

void TesterMessageReader::abandonFrame()
{
    m_inFrame = false;
    m_stage = Stage::WaitingForD;
    m_count = 0;
    m_bytes.fill(0);
}

TesterMessageReader::Result TesterMessageReader::read(ReceiveRing& ring)
{
    Result result;
    while (ring.unread() > 0) {
        if (frameInProgress()) {
            if (m_count < TesterRecord::Size) {
                m_bytes[m_count++] = ring.take();
                continue;
            }
            if (ring.peek() == Etx) {
                ring.skip(1);
                m_record = TesterRecord::fromBytes(QByteArrayView(m_bytes.data(), TesterRecord::Size));
                m_complete = true;
                abandonFrame(); // done with it
                continue;
            }
            // The frame did not end where its length says: it was cut short, and its count ran on
            // into the messages after it. The byte here starts the next message.
            abandonFrame();
            result.frameDiscarded = true;
        }
        unsigned char byte = ring.peek();
        int length = 1;
        if (byte == StatusStart) {
            if (ring.unread() < 2)
                break;
            const unsigned char status = ring.peek(1);
            if (isStatusCharacter(status)) {
                if (ring.unread() < 3)
                    break;
                ring.skip(3);
                result.status = char(status);
                return result;
            }
            // Not a status: the 0x14 is dropped and the byte after it read on its own.
            byte = status;
            length = 2;
        }
        if (byte == Ack) {
            if (ring.unread() < length + 1)
                break; // its second byte has not arrived: the whole acknowledgement waits
            ring.skip(length + 1);
            m_stage = Stage::WaitingForD;
            result.acknowledged = true;
            continue;
        }
        ring.skip(length);
        if (byte == Nak)
            return result;
        readOutsideRecord(byte);
    }
    return result;
}

void TesterMessageReader::readOutsideRecord(unsigned char byte)
{
    if (byte == Stx) {
        m_inFrame = true;
        m_stage = Stage::WaitingForD;
        return;
    }
    if (m_inFrame && byte == FrameKind) {
        m_count = 0;
        m_bytes.fill(0);
        m_record = TesterRecord();
        m_complete = false;
        m_stage = Stage::Collecting;
    }
}
