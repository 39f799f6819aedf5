#include "protocol/NormLimits.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {
enum class Figure {
    ResistanceUpTo5m,
    ResistancePerFurther7_5m,
    ResistanceAtMost,
    InsulationSkI,
    InsulationSkII,
    InsulationSkIII,
    InsulationHeatingElements,
    ConductorCurrent,
    ConductorCurrentPerKwHeating,
    ConductorCurrentHeatingAtMost,
    TouchCurrent,
};

struct NormFigure
{
    Figure figure;
    double value; // Ohm, MOhm or mA
    const char* norm;
};

// The figures are the same in the norm that tests were made after until 2021 and in the two that
// replaced it; a figure that changes gets a row of its own beside the old one.
constexpr const char* kVde = "DIN VDE 0701-0702, DIN EN 50678, DIN EN 50699";
constexpr NormFigure kFigures[] = {
    {Figure::ResistanceUpTo5m, 0.3, kVde},               // protective conductor, cable up to 5 m
    {Figure::ResistancePerFurther7_5m, 0.1, kVde},       // for each further 7.5 m begun
    {Figure::ResistanceAtMost, 1.0, kVde},               // whatever the length
    {Figure::InsulationSkI, 1.0, kVde},                  // MOhm
    {Figure::InsulationSkII, 2.0, kVde},                 // MOhm
    {Figure::InsulationSkIII, 0.25, kVde},               // MOhm
    {Figure::InsulationHeatingElements, 0.3, kVde},      // MOhm, SK I with heating elements
    {Figure::ConductorCurrent, 3.5, kVde},               // mA, protective-conductor and substitute leakage
    {Figure::ConductorCurrentPerKwHeating, 1.0, kVde},   // mA per kW of heating power
    {Figure::ConductorCurrentHeatingAtMost, 10.0, kVde}, // mA
    {Figure::TouchCurrent, 0.5, kVde},                   // mA, touch and substitute leakage of SK II
};

double figure(Figure wanted)
{
    return std::find_if(std::begin(kFigures), std::end(kFigures),
                        [wanted](const NormFigure& f) { return f.figure == wanted; })
        ->value;
}

constexpr double kShortCableMetres = 5.0;
constexpr double kCableStepMetres = 7.5;

double resistanceLimit(const std::optional<double>& length)
{
    if (!length)
        return figure(Figure::ResistanceAtMost);
    const double further = std::max(*length - kShortCableMetres, 0.0) / kCableStepMetres;
    // A step begun counts whole; the tolerance keeps 12.5 m at one step despite rounding.
    const double steps = std::ceil(further - 1e-9);
    return std::min(figure(Figure::ResistanceUpTo5m) + steps * figure(Figure::ResistancePerFurther7_5m),
                    figure(Figure::ResistanceAtMost));
}

std::optional<double> insulationLimit(const NormCase& c)
{
    switch (c.protectionClass) {
    case 0:
    case 3:
        return figure(c.heatingElements || c.protectionClass == 3 ? Figure::InsulationHeatingElements
                                                                  : Figure::InsulationSkI);
    case 1:
        return figure(Figure::InsulationSkII);
    case 2:
        return figure(Figure::InsulationSkIII);
    default:
        return std::nullopt;
    }
}

double conductorCurrentLimit(const NormCase& c)
{
    const double base = figure(Figure::ConductorCurrent);
    const double most = figure(Figure::ConductorCurrentHeatingAtMost);
    if (!(c.heatingElements || c.protectionClass == 3))
        return base;
    if (!c.ratedPowerWatts || *c.ratedPowerWatts <= 0)
        return most;
    return std::clamp(*c.ratedPowerWatts / 1000.0 * figure(Figure::ConductorCurrentPerKwHeating), base, most);
}
}

std::optional<double> normLimit(int stepBit, const NormCase& normCase)
{
    switch (stepBit) {
    case 0:
        return resistanceLimit(normCase.cableLengthMetres);
    case 1:
        return insulationLimit(normCase);
    case 2:
    case 3:
        return conductorCurrentLimit(normCase);
    case 4:
    case 5:
        return figure(Figure::TouchCurrent);
    default:
        return std::nullopt;
    }
}

bool limitIsMinimum(int stepBit)
{
    return stepBit == 1;
}

std::optional<double> cableLengthMetres(const QString& text)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(u',', u'.').toDouble();
}
