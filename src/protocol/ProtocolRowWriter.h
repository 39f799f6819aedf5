#pragma once

#include "protocol/CaptionTable.h"
#include "protocol/ProtocolRow.h"

#include <QList>

class ProtocolRowSink;

/// Numbers the rows of one run from 1 and puts the group captions on the rows that open a group.
class ProtocolRowWriter
{
public:
    explicit ProtocolRowWriter(ProtocolRowSink& sink);

    /// The rows of one group; a group is written once per run, in the order visual inspection,
    /// measurements, function test.
    void write(CaptionTable::Group group, const QList<ProtocolRow>& rows);

private:
    bool opensWithCaption(CaptionTable::Group group);

    ProtocolRowSink& m_sink;
    int m_nextPosition = 1;
    // 0 before the first measurement row, 1 once the measurement caption is written, 2 once the
    // function test has begun.
    int m_groupCounter = 0;
};
