#pragma once

#include <QList>

class TesterRecord;

/// One measurement of a record: the step word's bit (0 to 5, see MeasurementStep), the value
/// measured and the limit the tester applied.
struct MeasuredValue
{
    int bit;
    float value;
    float limit;
};

/// The measurements of the step word in ascending bit order. The values are packed without gaps:
/// each measurement takes the next value and limit, whatever other steps lie between.
QList<MeasuredValue> measuredValues(const TesterRecord& record);
