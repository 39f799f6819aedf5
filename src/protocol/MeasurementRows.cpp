#include "protocol/MeasurementRows.h"

#include "protocol/MeasurementStep.h"
#include "protocol/PrcdRows.h"
#include "record/TesterRecord.h"

namespace {
constexpr int kLastStepBit = 14;
constexpr int kPrcdTypeBit = 9;
constexpr int kPrcdSequenceBit = 14;
}

QList<ProtocolRow> measurementRows(const TesterRecord& record)
{
    const bool prcdLayout = record.isPrcdLayout();
    const auto placement
        = prcdLayout ? MeasurementStep::UnitPlacement::WithLimitOnly : MeasurementStep::UnitPlacement::WithValue;
    const quint32 steps = record.stepWord();

    QList<ProtocolRow> rows;
    int valueCursor = 0;
    for (int bit = 0; bit <= kLastStepBit; ++bit) {
        if (!((steps >> bit) & 1U))
            continue;
        if (const MeasurementStep* step = MeasurementStep::forBit(bit)) {
            rows.append(step->row(record, record.value(valueCursor), record.value(valueCursor + 1), placement));
            valueCursor += 2;
        } else if (prcdLayout && bit == kPrcdTypeBit) {
            rows.append(prcdTypeRow(record));
        } else if (prcdLayout && bit == kPrcdSequenceBit) {
            rows.append(prcdSubTestRows(record));
        }
    }
    return rows;
}
