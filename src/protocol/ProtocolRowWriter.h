#pragma once

#include "protocol/CaptionTable.h"
#include "protocol/ProtocolRow.h"

#include <QList>
#include <optional>

class ProtocolRowSink;

/// Numbers the rows of one run from 1 and puts the group caption on the first row of each group.
class ProtocolRowWriter
{
public:
    explicit ProtocolRowWriter(ProtocolRowSink& sink);

    void write(CaptionTable::Group group, const QList<ProtocolRow>& rows);

private:
    ProtocolRowSink& m_sink;
    int m_nextPosition = 1;
    std::optional<CaptionTable::Group> m_currentGroup;
};
