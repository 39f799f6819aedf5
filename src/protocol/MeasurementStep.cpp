/*
 * Holds a fixed table of the six measurement steps, indexed by step-word bit, and turns a step's
 * value and limit into a protocol row. A row gets the step name, the capped or formatted value,
 * and the test current or voltage where the step has one. It also gets a limit text whose sign and
 * number format come from the step's limit style.
 */
#include "protocol/MeasurementStep.h"

#include "protocol/NumberFormat.h"
#include "protocol/ValueText.h"
#include "record/TesterRecord.h"

#include <array>

namespace {
using Step = MeasurementStep;

constexpr int kLeakagePerKwClass = 3; // "SK Ie": appliance with heating elements

// The insulation step compares with 0.1 as the tester stores it, in single precision: a value
// stored as 0.1 is capped there. The current steps compare with the exact 0.1 (and 0.05 the
// resistance step), so the same stored value is not.
const std::array<Step, Step::Count> kSteps{{
    {Lang::Text::ProtectiveConductorResistance, 2.0, 0.05, true, u" > ", u" < ", u" Ohm", true,
     Step::AdditionalValue::TestCurrent, Step::LimitStyle::BelowGrouped2},
    {Lang::Text::InsulationResistance, 20.0, double(0.1f), true, u"> ", u"< ", u" MOhm", false,
     Step::AdditionalValue::TestVoltage, Step::LimitStyle::AboveFixed3},
    {Lang::Text::AlternativeLeakageCurrent, 20.0, 0.25, false, u" > ", u" < ", u" mA", false,
     Step::AdditionalValue::None, Step::LimitStyle::LeakageBelowFixed2},
    {Lang::Text::ProtectiveConductorCurrent, 20.0, 0.25, false, u" > ", u" < ", u" mA", false,
     Step::AdditionalValue::None, Step::LimitStyle::LeakageBelowFixed2},
    {Lang::Text::TouchCurrent, 2.0, 0.1, false, u" > ", u" < ", u" mA", false, Step::AdditionalValue::None,
     Step::LimitStyle::BelowFixed2},
    {Lang::Text::AlternativeLeakageCurrent, 2.0, 0.1, false, u" > ", u" < ", u" mA", false, Step::AdditionalValue::None,
     Step::LimitStyle::BelowFixed2},
}};

// A zero reading means nothing was recorded and leaves the additional column empty; any other
// value is written grouped with no decimals, for example 250 followed by " V".
QString additionalText(float value, QStringView unit)
{
    if (value == 0.0f) // not recorded
        return {};
    return valueText({}, value, numberformat::grouped(value, 3, 0), unit);
}
}

const MeasurementStep* MeasurementStep::forBit(int bit)
{
    // Only bits 0 to 5 have a step; every other bit, negative ones included, gives nullptr.
    return bit >= 0 && bit < Count ? &kSteps[bit] : nullptr;
}

ProtocolRow MeasurementStep::row(const TesterRecord& record, float value, float limit, UnitPlacement placement) const
{
    ProtocolRow row;
    row.PRMESS = Lang::text(name);
    row.PRMWERT = measuredText(value, placement);
    switch (additionalValue) {
    case AdditionalValue::None:
        break;
    case AdditionalValue::TestCurrent:
        row.PRZUSATZ = additionalText(record.pe_test_current(), u" mA");
        break;
    case AdditionalValue::TestVoltage:
        row.PRZUSATZ = additionalText(record.iso_test_voltage(), u" V");
        break;
    }
    row.PRGWERT = limitText(record, limit);
    return row;
}

QString MeasurementStep::measuredText(float value, UnitPlacement placement) const
{
    // In the PRCD layout the unit is dropped here, while limitText still writes it with the limit.
    const QStringView shownUnit = placement == UnitPlacement::WithValue ? unit : QStringView();
    const double v = value;
    // Infinities are caught by the two caps, so only a NaN reaches the number formatting.
    if (v >= upperThreshold)
        return valueText(upperSign, upperThreshold, numberformat::fixed(upperThreshold, 5, 3), shownUnit);
    // A resistance of exactly 0.05 is capped because that step is inclusive; a leakage current of
    // exactly 0.25 is not, and is written as a number.
    if (lowerInclusive ? v <= lowerThreshold : v < lowerThreshold)
        return valueText(lowerSign, lowerThreshold, numberformat::fixed(lowerThreshold, 5, 3), shownUnit);
    const QString number = groupedValue ? numberformat::grouped(v, 5, 3) : numberformat::fixed(v, 5, 3);
    return valueText({}, v, number, shownUnit);
}

QString MeasurementStep::limitText(const TesterRecord& record, float limit) const
{
    switch (limitStyle) {
    case LimitStyle::BelowGrouped2:
        return valueText(u"< ", limit, numberformat::grouped(limit, 5, 2), unit);
    case LimitStyle::AboveFixed3:
        return valueText(u"> ", limit, numberformat::fixed(limit, 5, 3), unit);
    case LimitStyle::LeakageBelowFixed2:
        // Class 3 gets the per-kW text instead of a number; every other class falls through to the
        // plain below-limit text.
        if (record.protectionClass() == kLeakagePerKwClass)
            return QStringLiteral("<1mA/KW");
        [[fallthrough]];
    case LimitStyle::BelowFixed2:
        return valueText(u"< ", limit, numberformat::fixed(limit, 5, 2), unit);
    }
    // Reached only for a value outside the enumerators.
    return {};
}
