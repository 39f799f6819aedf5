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
/// next 256 bytes are record bytes by count, whatever they are. Counting alone would splice a cut
/// frame with whatever came after it (status messages, heartbeats, the next frame) into one
/// record, so a frame counts only when its 0x03 follows exactly where its length ends; otherwise
/// it is discarded. A message whose bytes have not all arrived stays unread until a later call.
class TesterMessageReader
{
public:
    struct Result
    {
        bool acknowledged = false;   // at least one 0x06 was read
        std::optional<char> status;  // '0' to '7': the call ended after this status message
        bool frameDiscarded = false; // a frame's 256 bytes were not followed by its 0x03
    };

    /// Consumes unread bytes of the ring up to the first status message (which ends the call, so
    /// bytes behind it wait for the next call), a 0x15, or the end of what arrived.
    Result read(ReceiveRing& ring);

    /// Starts over for a new test: no frame, an empty record.
    void reset();

    /// The record of the last whole data frame; empty (zeros) from the start of a new frame on.
    const TesterRecord& record() const { return m_record; }
    /// True once a frame arrived whole (256 bytes and its 0x03), until the next frame starts.
    bool recordComplete() const { return m_complete; }
    /// True between a frame's 'D' and its end.
    bool frameInProgress() const { return m_inFrame && m_stage == Stage::Collecting; }
    /// Gives up the frame in progress (the tester stopped in the middle of it): its bytes are
    /// dropped, the record stays incomplete, and what comes next is read as new messages.
    void abandonFrame();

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
