/*
 * Pairs each set step-word bit that has a MeasurementStep with the record's next value and limit,
 * in ascending bit order.
 */
#include "protocol/MeasuredValues.h"

#include "protocol/MeasurementStep.h"
#include "record/TesterRecord.h"

namespace {
constexpr int kLastStepBit = 14;
}

QList<MeasuredValue> measuredValues(const TesterRecord& record)
{
    const quint32 steps = record.stepWord();
    QList<MeasuredValue> values;
    int valueCursor = 0;
    for (int bit = 0; bit <= kLastStepBit; ++bit) {
        // Bits without a step consume no values, so the cursor stays put.
        if (!((steps >> bit) & 1U) || !MeasurementStep::forBit(bit))
            continue;
        values.append({bit, record.value(valueCursor), record.value(valueCursor + 1)});
        valueCursor += 2;
    }
    return values;
}
