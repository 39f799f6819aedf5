/*
 * Gathers each stored test's measured values, keyed by step bit, together with the set of bits
 * that any test measured, and lays them out as a table. The table has three fixed columns, then a
 * value and a limit column for each bit; csv joins the lines with csvLine. of fills the struct,
 * and headers, rowTexts and csv only read it. Columns line up as long as stepBits stays unchanged
 * between these calls.
 */
#include "masterdata/MeasurementHistory.h"

#include "data/TestResult.h"
#include "masterdata/CsvLine.h"
#include "protocol/DeviceTestRecords.h"
#include "protocol/Lang.h"
#include "protocol/MeasurementStep.h"
#include "protocol/NumberFormat.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// Non-finite values (NaN, infinity) print as empty cells; all others go through
// numberformat::fixed.
QString number(float value, const QLocale& locale)
{
    return std::isfinite(value) ? numberformat::fixed(value, 5, 3, locale) : QString();
}
}

QString quantityName(int stepBit)
{
    // The result of forBit is dereferenced without a check, so stepBit must be one that
    // MeasurementStep knows.
    return Lang::text(MeasurementStep::forBit(stepBit)->name);
}

QString quantityUnit(int stepBit)
{
    return MeasurementStep::forBit(stepBit)->unit.trimmed().toString();
}

MeasurementHistory MeasurementHistory::of(const DeviceTestRecords& device)
{
    MeasurementHistory history;
    QSet<int> bits;
    // Tests keep the order of device.tests, which is what "oldest first" relies on.
    for (const StoredTestRecord& stored : device.tests) {
        Test test{stored.idPidInd, stored.date, stored.record.passed(), {}};
        for (const MeasuredValue& m : measuredValues(stored.record)) {
            // If a record yields two values with the same bit, the later one replaces the earlier.
            test.values.insert(m.bit, m);
            bits.insert(m.bit);
        }
        history.tests.append(test);
    }
    // A QSet has no order, so the bits are sorted afterwards.
    history.stepBits = QList<int>(bits.cbegin(), bits.cend());
    std::sort(history.stepBits.begin(), history.stepBits.end());
    return history;
}

QStringList MeasurementHistory::headers() const
{
    QStringList headers = {QStringLiteral("Prüfdatum"), QStringLiteral("Prüfung"), QStringLiteral("Ergebnis")};
    for (int bit : stepBits) {
        // Both columns of a measurement share the bracketed unit. Example: unit "Ohm" gives
        // "<name> [Ohm]" and "Grenzwert [Ohm]".
        const QString unit = QStringLiteral(" [") + quantityUnit(bit) + u']';
        headers << quantityName(bit) + unit << QStringLiteral("Grenzwert") + unit;
    }
    return headers;
}

QStringList MeasurementHistory::rowTexts(int test, const QLocale& locale) const
{
    const Test& t = tests.at(test);
    QStringList texts = {t.date.toString(QStringLiteral("dd.MM.yyyy")), QString::number(t.idPidInd),
                         t.passed ? QStringLiteral("bestanden") : failedResultText};
    for (int bit : stepBits) {
        const auto value = t.values.constFind(bit);
        // Empty cells for a missing measurement keep every row as wide as the header.
        if (value == t.values.cend())
            texts << QString() << QString();
        else
            texts << number(value->value, locale) << number(value->limit, locale);
    }
    return texts;
}

QString MeasurementHistory::csv(const QLocale& locale) const
{
    QString text = csvLine(headers());
    for (int test = 0; test < tests.size(); ++test)
        text += csvLine(rowTexts(test, locale));
    return text;
}
