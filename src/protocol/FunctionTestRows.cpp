/*
 * Builds one protocol row for each auxiliary value of a tester record. Each row takes its label
 * from the text list and its value text from that quantity's decimals and unit. Every index goes
 * through the same formatting except the power factor, which powerFactorText marks as capacitive
 * or inductive.
 */
#include "protocol/FunctionTestRows.h"

#include "protocol/Lang.h"
#include "protocol/NumberFormat.h"
#include "protocol/ValueText.h"
#include "record/TesterRecord.h"

#include <array>
#include <cmath>

namespace {
struct Quantity
{
    Lang::Text name;
    int decimals;
    QStringView unit;
};

constexpr int kPowerFactorIndex = 5;

// The array position is the aux_value index, so the order must match the record's, and
// kPowerFactorIndex must point at the entry with no unit.
constexpr std::array<Quantity, TesterRecord::AuxValueCount> kQuantities{{
    {Lang::Text::MainsVoltage, 1, u" V"},
    {Lang::Text::Current, 2, u" A"},
    {Lang::Text::ActivePower, 1, u" W"},
    {Lang::Text::ApparentPower, 1, u" VA"},
    {Lang::Text::ReactivePower, 1, u" Var"},
    {Lang::Text::PowerFactor, 2, {}},
    {Lang::Text::MainsFrequency, 1, u" Hz"},
}};

// The tester stores a capacitive power factor as a negative number and unity as exactly 1.
QString powerFactorText(float factor)
{
    // Exactly 1 is printed bare, with neither suffix.
    if (factor == 1.0f)
        return numberformat::fixed(factor, 3, 2);
    // A negative factor is shown as its magnitude, for example -0.85 becomes 0.85 with " CAP.";
    // the signed value still goes to valueText.
    if (factor < 0.0f)
        return valueText({}, factor, numberformat::fixed(-factor, 3, 2), u" CAP.");
    return valueText({}, factor, numberformat::fixed(factor, 3, 2), u" IND.");
}
}

QList<ProtocolRow> functionTestRows(const TesterRecord& record)
{
    QList<ProtocolRow> rows;
    for (int index = 0; index < TesterRecord::AuxValueCount; ++index) {
        const Quantity& quantity = kQuantities[index];
        const float value = record.aux_value(index);
        ProtocolRow row;
        row.PRMESS = Lang::text(quantity.name);
        // Only the power-factor index skips the generic unit suffix.
        row.PRMWERT = index == kPowerFactorIndex
            ? powerFactorText(value)
            : valueText({}, value, numberformat::fixed(value, 5, quantity.decimals), quantity.unit);
        rows.append(row);
    }
    return rows;
}
