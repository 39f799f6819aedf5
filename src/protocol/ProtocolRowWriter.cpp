#include "protocol/ProtocolRowWriter.h"

#include "protocol/ProtocolRowSink.h"

ProtocolRowWriter::ProtocolRowWriter(ProtocolRowSink& sink)
    : m_sink(sink)
{
}

void ProtocolRowWriter::write(CaptionTable::Group group, const QList<ProtocolRow>& rows)
{
    for (ProtocolRow row : rows) {
        if (m_currentGroup != group) {
            row.PSTEP = CaptionTable::groupCaption(group);
            m_currentGroup = group;
        }
        m_sink.appendProtocolRow(m_nextPosition++, row);
    }
}
