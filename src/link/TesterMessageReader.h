#pragma once

#include "record/TesterRecord.h"

#include <array>
#include <optional>

class ReceiveRing;

/// Interprets what the tester sent: status messages (0x14, a status character, one more byte),
/// acknowledgements (0x06 and one byte), a negative acknowledgement (0x15) and the data frame
/// (0x02 'D', 256 record bytes, 0x03) that carries the finished test's record.
///
/// The frame has no escaping, and a record holds any byte value, so once 0x02 'D' was seen the
/// next 256 bytes are record bytes by count, whatever they are. A message whose bytes have not all
/// arrived stays unread until a later call.
class TesterMessageReader
{
public:
    struct Result
    {
        bool acknowledged = false;  // at least one 0x06 was read
        std::optional<char> status; // '0' to '7': the call ended after this status message
    };

    /// Consumes unread bytes of the ring up to the first status message (which ends the call, so
    /// bytes behind it wait for the next call), a 0x15, or the end of what arrived.
    Result read(ReceiveRing& ring);

    /// Starts over for a new test: no frame, an empty record.
    void reset();

    /// The record of the last data frame; while a frame arrives, the bytes it brought so far.
    const TesterRecord& record() const { return m_record; }
    /// True once all 256 bytes of a frame arrived, until the next frame starts.
    bool recordComplete() const { return m_complete; }

private:
    enum class Stage { WaitingForD, Collecting };
    void readOutsideRecord(unsigned char byte);

    bool m_inFrame = false;
    Stage m_stage = Stage::WaitingForD;
    int m_count = 0;
    bool m_complete = false;
    std::array<unsigned char, TesterRecord::Size> m_bytes{};
    TesterRecord m_record;
};
