/*
 * Builds the measurement rows by walking the step word's set bits in order. Each measurement takes
 * its value and limit from measuredValues, and the PRCD type and sub-test rows are added when the
 * record uses the PRCD layout.
 */
#include "protocol/MeasurementRows.h"

#include "protocol/MeasuredValues.h"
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
    const QList<MeasuredValue> values = measuredValues(record);

    QList<ProtocolRow> rows;
    // measuredValues skips the same bits that forBit rejects, so this cursor advances once per
    // step row and stays in line with the values.
    auto measured = values.cbegin();
    for (int bit = 0; bit <= kLastStepBit; ++bit) {
        if (!((steps >> bit) & 1U))
            continue;
        if (const MeasurementStep* step = MeasurementStep::forBit(bit)) {
            rows.append(step->row(record, measured->value, measured->limit, placement));
            ++measured;
        } else if (prcdLayout && bit == kPrcdTypeBit) {
            rows.append(prcdTypeRow(record));
        } else if (prcdLayout && bit == kPrcdSequenceBit) {
            rows.append(prcdSubTestRows(record));
        }
    }
    return rows;
}
