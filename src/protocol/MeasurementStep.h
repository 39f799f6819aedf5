#pragma once

#include "protocol/Lang.h"
#include "protocol/ProtocolRow.h"

#include <QStringView>

class TesterRecord;

/// One of the six measurements of the step word (bits 0 to 5): how its value is capped, formatted
/// and limited in a protocol row.
class MeasurementStep
{
public:
    /// The standard layout writes the unit after the value; the PRCD layout keeps the value bare
    /// and shows the unit with the limit only.
    enum class UnitPlacement { WithValue, WithLimitOnly };
    enum class AdditionalValue { None, TestCurrent, TestVoltage };
    /// Relation sign and number format of the limit; the leakage style reads "<1mA/KW" for
    /// appliances with heating elements.
    enum class LimitStyle { BelowGrouped2, AboveFixed3, BelowFixed2, LeakageBelowFixed2 };

    static constexpr int Count = 6;

    /// nullptr for a bit that has no measurement.
    static const MeasurementStep* forBit(int bit);

    ProtocolRow row(const TesterRecord& record, float value, float limit, UnitPlacement placement) const;

    Lang::Text name;
    double upperThreshold; // capped when value >= it
    double lowerThreshold; // capped when value < it, or <= with lowerInclusive
    bool lowerInclusive;
    QStringView upperSign; // written before the threshold
    QStringView lowerSign;
    QStringView unit; // with its leading blank
    bool groupedValue;
    AdditionalValue additionalValue;
    LimitStyle limitStyle;

private:
    QString measuredText(float value, UnitPlacement placement) const;
    QString limitText(const TesterRecord& record, float limit) const;
};
