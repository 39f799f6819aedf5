#include "protocol/ProtocolRowWriter.h"

#include "protocol/ProtocolRowSink.h"

ProtocolRowWriter::ProtocolRowWriter(ProtocolRowSink& sink)
    : m_sink(sink)
{ }

void ProtocolRowWriter::write(CaptionTable::Group group, const QList<ProtocolRow>& rows)
{
    for (qsizetype index = 0; index < rows.size(); ++index) {
        ProtocolRow row = rows[index];
        if (index == 0 && opensWithCaption(group))
            row.PSTEP = CaptionTable::groupCaption(group);
        m_sink.appendProtocolRow(m_nextPosition++, row);
    }
}

bool ProtocolRowWriter::opensWithCaption(CaptionTable::Group group)
{
    switch (group) {
    case CaptionTable::Group::VisualInspection:
        return true;
    case CaptionTable::Group::Measurements:
        if (m_groupCounter != 0)
            return false;
        m_groupCounter = 1;
        return true;
    case CaptionTable::Group::FunctionTest: {
        // The caption marks the change from the measurement results to the function test;
        // without measurement rows there is no change to mark.
        const bool afterMeasurements = m_groupCounter == 1;
        m_groupCounter = 2;
        return afterMeasurements;
    }
    }
    return false;
}
