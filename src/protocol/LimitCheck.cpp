/*
 * Judges tester measurements against limits: checkTest looks at a single test, checkTrend at a
 * device's tests taken in order, and findingText turns each LimitFinding into a German line. Both
 * checks read values through measuredValues. Every comparison asks limitIsMinimum first, so a
 * minimum limit is approached from below and any other limit from above.
 */
#include "protocol/LimitCheck.h"

#include "protocol/Lang.h"
#include "protocol/MeasuredValues.h"
#include "protocol/MeasurementStep.h"
#include "protocol/NumberFormat.h"
#include "record/TesterRecord.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Share of the limit, on the passing side, that still counts as near.
constexpr double kNearShare = 0.1;
// Number of most recent tests a trend is judged on.
constexpr int kTrendTests = 3;
// Values and limits are stored in single precision: 0.3 comes back as 0.30000001, which is no
// softer, and 1.1 as 1.10000002, which is still within 10 % of 1.
constexpr double kSamePrecision = 1e-6;

bool beyond(int bit, double value, double limit)
{
    return limitIsMinimum(bit) ? value < limit : value > limit;
}

// The slack is relative to the norm, but at least 1e-6 in absolute terms for norms below 1.
bool softer(int bit, double limit, double norm)
{
    const double slack = kSamePrecision * std::max(std::abs(norm), 1.0);
    return limitIsMinimum(bit) ? limit < norm - slack : limit > norm + slack;
}

// Only called when the value is not beyond the limit. For a maximum of 0.3, a value of 0.27 or
// more is near; for a minimum of 1, a value of 1.1 or less is near.
bool near(int bit, double value, double limit)
{
    const double slack = kSamePrecision * std::max(std::abs(limit), 1.0);
    return limitIsMinimum(bit) ? value <= limit * (1 + kNearShare) + slack : value >= limit * (1 - kNearShare) - slack;
}

// Clamping to the step's display range lets two values beyond the same threshold compare equal,
// which breaks a strict trend.
double shownValue(int bit, double value)
{
    const MeasurementStep* step = MeasurementStep::forBit(bit);
    return std::clamp(value, step->lowerThreshold, step->upperThreshold);
}

QString number(double value)
{
    return numberformat::fixed(value, 5, 3);
}
}

QList<LimitFinding> checkTest(const TesterRecord& record, const NormCase& type)
{
    QList<LimitFinding> findings;
    for (const MeasuredValue& m : measuredValues(record)) {
        const double value = m.value;
        const double limit = m.limit;
        // A non-finite value or limit yields no finding of any kind for that measurement.
        if (!std::isfinite(value) || !std::isfinite(limit))
            continue;
        // This check is independent of the value checks below, so one measurement can yield both a
        // softer-limit finding and a beyond or near finding.
        if (const std::optional<double> norm = normLimit(m.bit, type); norm && softer(m.bit, limit, *norm))
            findings.append({LimitFinding::Kind::SofterThanNorm, m.bit, value, limit, *norm, {}});
        if (beyond(m.bit, value, limit)) {
            // A failed test says so itself; only a pass with such a value hides it.
            if (record.passed())
                findings.append({LimitFinding::Kind::BeyondLimit, m.bit, value, limit, NAN, {}});
        } else if (near(m.bit, value, limit)) {
            findings.append({LimitFinding::Kind::NearLimit, m.bit, value, limit, NAN, {}});
        }
    }
    return findings;
}

QList<LimitFinding> checkTrend(const QList<TesterRecord>& testsOldestFirst)
{
    // std::map keeps bits ascending, so findings come out in bit order. A bit's list follows the
    // order of the tests.
    std::map<int, QList<MeasuredValue>> byBit;
    for (const TesterRecord& record : testsOldestFirst)
        for (const MeasuredValue& m : measuredValues(record))
            if (std::isfinite(m.value))
                byBit[m.bit].append(m);
    QList<LimitFinding> findings;
    for (const auto& [bit, values] : byBit) {
        // Counts only the finite values of that bit, not the number of tests.
        if (values.size() < kTrendTests)
            continue;
        const QList<MeasuredValue> last = values.mid(values.size() - kTrendTests);
        QList<double> trend;
        for (const MeasuredValue& m : last)
            trend << shownValue(bit, m.value);
        bool worsening = true;
        // Each step must strictly worsen. For a maximum limit, 0.10, 0.12, 0.15 qualifies, but
        // 0.10, 0.12, 0.12 does not.
        for (int i = 1; i < trend.size(); ++i)
            worsening = worsening && (limitIsMinimum(bit) ? trend[i] < trend[i - 1] : trend[i] > trend[i - 1]);
        if (worsening)
            findings.append({LimitFinding::Kind::Worsening, bit, last.back().value, last.back().limit, NAN, trend});
    }
    return findings;
}

QString findingWord(LimitFinding::Kind kind)
{
    switch (kind) {
    case LimitFinding::Kind::BeyondLimit:
        return QStringLiteral("über Grenzwert");
    case LimitFinding::Kind::SofterThanNorm:
        return QStringLiteral("Grenzwert des Prüfgeräts weicher als die Norm");
    case LimitFinding::Kind::NearLimit:
        return QStringLiteral("nahe am Grenzwert");
    case LimitFinding::Kind::Worsening:
        return QStringLiteral("Messwert verschlechtert sich");
    }
    // Reached only for a Kind value that matches none of the enumerators.
    return {};
}

QString findingText(const LimitFinding& f)
{
    const MeasurementStep* step = MeasurementStep::forBit(f.stepBit);
    const QString unit = step->unit.toString();
    QString figures;
    switch (f.kind) {
    case LimitFinding::Kind::BeyondLimit:
    case LimitFinding::Kind::NearLimit:
        figures = number(f.value) + unit + QStringLiteral(", Grenzwert ") + number(f.limit) + unit;
        break;
    case LimitFinding::Kind::SofterThanNorm:
        figures = QStringLiteral("Grenzwert ") + number(f.limit) + unit + QStringLiteral(", Norm ")
            + number(f.normLimit) + unit;
        break;
    case LimitFinding::Kind::Worsening: {
        QStringList values;
        for (double v : f.trend)
            values << number(v);
        // The trend lists the clamped values joined by arrows, with the unit written once after
        // the last value.
        figures = values.join(QStringLiteral(" → ")) + unit + QStringLiteral(", Grenzwert ") + number(f.limit) + unit;
        break;
    }
    }
    // Produces the step name, then the finding word, then the figures in parentheses.
    return Lang::text(step->name) + QStringLiteral(": ") + findingWord(f.kind) + QStringLiteral(" (") + figures
        + QStringLiteral(")");
}
