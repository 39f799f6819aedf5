#pragma once

#include "protocol/ProtocolRow.h"

/// Receives the rows of one generation run in protocol order. protocolPosition counts from 1
/// within the run. An exception thrown by the sink ends the run at that row.
class ProtocolRowSink
{
public:
    virtual ~ProtocolRowSink() = default;
    virtual void appendProtocolRow(int protocolPosition, const ProtocolRow& row) = 0;
};
