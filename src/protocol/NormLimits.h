#pragma once

#include <QString>

#include <optional>

/// What a norm limit depends on besides the measurement: the protection class and heating
/// elements the test was made for (the record's options) and the device type's cable length and
/// rated power. A figure the type does not give is nothing.
struct NormCase
{
    int protectionClass = 0; // options bits 8-10: 0 SK I, 1 SK II, 2 SK III, 3 SK Ie
    bool heatingElements = false;
    std::optional<double> cableLengthMetres;
    std::optional<double> ratedPowerWatts;
};

/// The norm's limit of a measurement (step bit 0 to 5) in the unit the tester records it in
/// (Ohm, MOhm, mA); nothing where the norm gives none for the case. Where the limit depends on a
/// figure the device type lacks, the highest limit the norm allows at all: only a tester limit
/// that no figure could excuse is then called softer than the norm.
std::optional<double> normLimit(int stepBit, const NormCase& normCase);

/// Whether a measurement's limit is a lower bound (insulation resistance) rather than an upper one.
bool limitIsMinimum(int stepBit);

/// The number at the start of a cable length text ("7,5", "10 m", "12.5"); nothing without one.
std::optional<double> cableLengthMetres(const QString& text);
