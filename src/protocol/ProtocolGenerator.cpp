/*
 * Runs the three row groups through one ProtocolRowWriter, so positions and captions span the
 * whole run; the second overload gathers the rows in a vector.
 */
#include "protocol/ProtocolGenerator.h"

#include "protocol/CaptionTable.h"
#include "protocol/FunctionTestRows.h"
#include "protocol/MeasurementRows.h"
#include "protocol/ProtocolRowWriter.h"
#include "protocol/VisualInspectionRows.h"
#include "record/TesterRecord.h"

void generateProtocol(const TesterRecord& record, const ResultTexts& results, ProtocolRowSink& sink)
{
    ProtocolRowWriter writer(sink);
    if (record.hasVisualInspection())
        writer.write(CaptionTable::Group::VisualInspection, visualInspectionRows(record, results));
    // Written even when empty; an empty list never reaches the caption logic, so a following
    // function test gets no caption.
    writer.write(CaptionTable::Group::Measurements, measurementRows(record));
    if (record.hasFunctionTest())
        writer.write(CaptionTable::Group::FunctionTest, functionTestRows(record));
}

namespace {
class RowList : public ProtocolRowSink
{
public:
    // The position is dropped because the vector's order is the protocol order.
    void appendProtocolRow(int, const ProtocolRow& row) override { rows.push_back(row); }
    std::vector<ProtocolRow> rows;
};
}

std::vector<ProtocolRow> generateProtocol(const TesterRecord& record, const ResultTexts& results)
{
    RowList list;
    generateProtocol(record, results, list);
    return std::move(list.rows);
}
