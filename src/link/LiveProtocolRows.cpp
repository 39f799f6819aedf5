/*
 * Collects the rows generateProtocol emits into a vector and returns them, ignoring the number
 * passed with each row.
 */
#include "link/LiveProtocolRows.h"

#include "protocol/ProtocolGenerator.h"

namespace {
class RowList : public ProtocolRowSink
{
public:
    void appendProtocolRow(int, const ProtocolRow& row) override { rows.push_back(row); }
    std::vector<ProtocolRow> rows;
};
}

std::vector<ProtocolRow> liveProtocolRows(const TesterRecord& record, const ResultTexts& results)
{
    RowList list;
    generateProtocol(record, results, list);
    return std::move(list.rows);
}
