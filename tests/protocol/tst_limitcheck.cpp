// The limit check: norm limits at their edges, findings of one test and trends over tests.
#include "protocol/LimitCheck.h"
#include "protocol/NormLimits.h"
#include "record/TesterRecord.h"

#include <QTest>

#include <cmath>

using Kind = LimitFinding::Kind;
// Lets std::optional<double> be used as a data column.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// The options value that the rows treat as a passed test; options of 0 make a failed one.
constexpr quint32 kPassed = 0x80000000u;

/// A record measuring the steps of the pairs (bit, value, limit) in ascending bit order.
TesterRecord recordWith(quint32 options, const QList<std::tuple<int, float, float>>& measured)
{
    TesterRecord record;
    record.set_options(options);
    // Each tuple sets its bit in the measurement mask; for example {{0, 0.12f, 0.3f}, {1, 20.f,
    // 1.f}} gives mask 0b11 and values 0.12, 0.3, 20, 1 at indexes 0 to 3.
    quint32 steps = 0;
    int index = 0;
    for (const auto& [bit, value, limit] : measured) {
        steps |= 1u << bit;
        // Value and limit take two consecutive slots, counted by the tuple's position in the list
        // and not by its bit.
        record.set_value(index++, value);
        record.set_value(index++, limit);
    }
    record.set_measurements(steps);
    return record;
}

quint32 classBits(int protectionClass)
{
    // Puts the class number from bit 8 upward; for example class 2 gives 0x200.
    return quint32(protectionClass) << 8;
}
}

class tst_LimitCheck : public QObject
{
    Q_OBJECT

private slots:
    void normLimits_data()
    {
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("protectionClass");
        QTest::addColumn<bool>("heating");
        QTest::addColumn<std::optional<double>>("cable");
        QTest::addColumn<std::optional<double>>("power");
        QTest::addColumn<std::optional<double>>("limit");
        using O = std::optional<double>;
        const O none;
        // Protective conductor: 0.3 Ohm up to 5 m, plus 0.1 for each 7.5 m started beyond that, so
        // 12.5 m gives 0.4, 12.6 m gives 0.5, 50 m needs 6 steps for 0.9 and 57.5 m needs 7 for
        // 1.0.
        QTest::newRow("PE 5 m") << 0 << 0 << false << O(5) << none << O(0.3);
        QTest::newRow("PE 1 m") << 0 << 0 << false << O(1) << none << O(0.3);
        QTest::newRow("PE 5.1 m begins a step") << 0 << 0 << false << O(5.1) << none << O(0.4);
        QTest::newRow("PE 12.5 m") << 0 << 0 << false << O(12.5) << none << O(0.4);
        QTest::newRow("PE 12.6 m") << 0 << 0 << false << O(12.6) << none << O(0.5);
        QTest::newRow("PE 50 m") << 0 << 0 << false << O(50) << none << O(0.9);
        QTest::newRow("PE 57.5 m") << 0 << 0 << false << O(57.5) << none << O(1.0);
        // The limit never rises above 1.0, and an unknown length uses that cap.
        QTest::newRow("PE 100 m at most 1 Ohm") << 0 << 0 << false << O(100) << none << O(1.0);
        QTest::newRow("PE length unknown") << 0 << 0 << false << none << none << O(1.0);
        QTest::newRow("ISO SK I") << 1 << 0 << false << none << none << O(1.0);
        QTest::newRow("ISO SK II") << 1 << 1 << false << none << none << O(2.0);
        QTest::newRow("ISO SK III") << 1 << 2 << false << none << none << O(0.25);
        QTest::newRow("ISO SK I heating") << 1 << 0 << true << none << none << O(0.3);
        QTest::newRow("ISO SK Ie") << 1 << 3 << true << none << none << O(0.3);
        // A class the table does not know yields no limit at all, not zero.
        QTest::newRow("ISO unknown class") << 1 << 5 << false << none << none << none;
        QTest::newRow("PE current") << 3 << 0 << false << none << O(6000) << O(3.5);
        QTest::newRow("substitute leakage SK I") << 2 << 0 << false << none << none << O(3.5);
        // With heating elements the limit follows the power at 1 mA per kW, kept between 3.5 and
        // 10: 6 kW gives 6.0, 2 kW stays 3.5, 15 kW stops at 10, and an unknown power takes 10.
        QTest::newRow("PE current heating 6 kW") << 3 << 3 << true << none << O(6000) << O(6.0);
        QTest::newRow("PE current heating 2 kW keeps 3.5") << 3 << 3 << true << none << O(2000) << O(3.5);
        QTest::newRow("PE current heating 15 kW at most 10") << 3 << 3 << true << none << O(15000) << O(10.0);
        QTest::newRow("PE current heating power unknown") << 3 << 3 << true << none << none << O(10.0);
        QTest::newRow("touch current") << 4 << 1 << false << none << none << O(0.5);
        QTest::newRow("substitute leakage SK II") << 5 << 1 << false << none << none << O(0.5);
    }
    void normLimits()
    {
        QFETCH(int, bit);
        QFETCH(int, protectionClass);
        QFETCH(bool, heating);
        QFETCH(std::optional<double>, cable);
        QFETCH(std::optional<double>, power);
        QFETCH(std::optional<double>, limit);
        // The braces fill class, heating, cable length and power in that order.
        const std::optional<double> actual = normLimit(bit, {protectionClass, heating, cable, power});
        QCOMPARE(actual.has_value(), limit.has_value());
        if (limit)
            QVERIFY2(std::abs(*actual - *limit) < 1e-9, qPrintable(QString::number(*actual)));
    }

    void cableLengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("metres"); // -1: none
        QTest::newRow("whole") << "5" << 5.0;
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("point with unit") << " 7.5 m" << 7.5;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("words") << "lang" << -1.0;
    }
    void cableLengths()
    {
        QFETCH(QString, text);
        QFETCH(double, metres);
        // value_or turns a missing length into -1 so that it can match the column; a comma, blanks
        // and a trailing unit are accepted.
        QCOMPARE(cableLengthMetres(text).value_or(-1.0), metres);
    }

    void testFindings_data()
    {
        QTest::addColumn<TesterRecord>("record");
        QTest::addColumn<double>("cable");
        QTest::addColumn<QList<int>>("kinds"); // Kind values, in order
        // Turns Kind lists into ints so that QCOMPARE can compare and print them.
        const auto k = [](std::initializer_list<Kind> kinds) {
            QList<int> list;
            for (Kind kind : kinds)
                list << int(kind);
            return list;
        };
        QTest::newRow("plain pass") << recordWith(kPassed, {{0, 0.12f, 0.3f}, {1, 20.f, 1.f}}) << 5.0 << k({});
        // A value equal to its limit is not beyond it, but it counts as near.
        QTest::newRow("limit exactly met is no finding beyond")
            << recordWith(kPassed, {{0, 0.3f, 0.3f}}) << 5.0 << k({Kind::NearLimit});
        QTest::newRow("pass beyond own limit")
            << recordWith(kPassed, {{0, 0.45f, 0.3f}}) << 5.0 << k({Kind::BeyondLimit});
        // A failed record already reports its own excess, so no finding is added.
        QTest::newRow("failed beyond own limit says so itself") << recordWith(0, {{0, 0.45f, 0.3f}}) << 5.0 << k({});
        QTest::newRow("insulation below limit on a pass")
            << recordWith(kPassed, {{1, 0.8f, 1.f}}) << 5.0 << k({Kind::BeyondLimit});
        // Insulation is better when higher: 1.1 against 1 lies within 10 % above the limit and
        // counts as near.
        QTest::newRow("insulation within 10 %") << recordWith(kPassed, {{1, 1.1f, 1.f}}) << 5.0 << k({Kind::NearLimit});
        // Resistance at 0.27 of 0.3 reaches 90 % of the limit and counts as near; 0.255 is only 85
        // % and does not.
        QTest::newRow("resistance at 90 %") << recordWith(kPassed, {{0, 0.27f, 0.3f}}) << 5.0 << k({Kind::NearLimit});
        QTest::newRow("resistance at 85 %") << recordWith(kPassed, {{0, 0.255f, 0.3f}}) << 5.0 << k({});
        // On 5 m the norm allows 0.3, so 0.5 is softer; on 12.6 m the norm is 0.5 and on 12.5 m it
        // is 0.4, so those match it exactly.
        QTest::newRow("tester limit 0.5 Ohm on a 5 m cable")
            << recordWith(kPassed, {{0, 0.1f, 0.5f}}) << 5.0 << k({Kind::SofterThanNorm});
        QTest::newRow("tester limit 0.5 Ohm on a 12.6 m cable")
            << recordWith(kPassed, {{0, 0.1f, 0.5f}}) << 12.6 << k({});
        QTest::newRow("tester limit 0.4 Ohm on a 12.5 m cable")
            << recordWith(kPassed, {{0, 0.1f, 0.4f}}) << 12.5 << k({});
        // On 50 m the norm is 0.9, so the tester's 1 Ohm is softer.
        QTest::newRow("tester limit 1 Ohm on a 50 m cable")
            << recordWith(kPassed, {{0, 0.1f, 1.f}}) << 50.0 << k({Kind::SofterThanNorm});
        QTest::newRow("SK II insulation limit 1 MOhm")
            << recordWith(kPassed | classBits(1), {{1, 5.f, 1.f}}) << 5.0 << k({Kind::SofterThanNorm});
        QTest::newRow("SK III insulation limit 0.25 MOhm")
            << recordWith(kPassed | classBits(2), {{1, 5.f, 0.25f}}) << 5.0 << k({});
        QTest::newRow("heating elements insulation 0.3 MOhm")
            << recordWith(kPassed | classBits(3) | 0x8000u, {{1, 5.f, 0.3f}}) << 5.0 << k({});
        QTest::newRow("SK I insulation 0.3 MOhm")
            << recordWith(kPassed, {{1, 5.f, 0.3f}}) << 5.0 << k({Kind::SofterThanNorm});
        // The norm is 0.5 mA and the tester allows 1, and 1.2 exceeds even that; the softer
        // finding comes first.
        QTest::newRow("touch current limit 1 mA, over it on a pass")
            << recordWith(kPassed | classBits(1), {{4, 1.2f, 1.f}}) << 5.0
            << k({Kind::SofterThanNorm, Kind::BeyondLimit});
        // A NaN value counts as not measured and yields no finding.
        QTest::newRow("unrecorded value") << recordWith(kPassed, {{0, NAN, 0.3f}}) << 5.0 << k({});
    }
    void testFindings()
    {
        QFETCH(TesterRecord, record);
        QFETCH(double, cable);
        QFETCH(QList<int>, kinds);
        QList<int> actual;
        // The class and heating come from the record itself, the cable length from the row, and
        // the power is left unknown.
        for (const LimitFinding& f :
             checkTest(record, {record.protectionClass(), record.hasHeatingElements(), cable, {}}))
            actual << int(f.kind);
        QCOMPARE(actual, kinds);
    }

    void findingTextNamesQuantityAndFigures()
    {
        const QList<LimitFinding> findings = checkTest(recordWith(kPassed, {{0, 0.45f, 0.3f}}), {0, false, 5.0, {}});
        QCOMPARE(findings.size(), 1);
        const QString text = findingText(findings.front());
        // The text starts with the name of the quantity and the verdict, then gives the figures
        // with their unit.
        QVERIFY2(text.startsWith("Schutzleiterwiderstand: über Grenzwert ("), qPrintable(text));
        QVERIFY2(text.contains("Ohm"), qPrintable(text));
    }

    void trends_data()
    {
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("worsening");
        // Records run from oldest to newest; a worsening needs the newest three to get strictly
        // worse, rising for resistance and falling for insulation.
        QTest::newRow("resistance rising three times") << QList<float>{0.1f, 0.15f, 0.2f} << 0 << true;
        QTest::newRow("older fall, newest three rising") << QList<float>{0.3f, 0.1f, 0.15f, 0.2f} << 0 << true;
        QTest::newRow("rising then repaired") << QList<float>{0.1f, 0.15f, 0.2f, 0.1f} << 0 << false;
        QTest::newRow("two tests are no trend") << QList<float>{0.1f, 0.2f} << 0 << false;
        QTest::newRow("equal values") << QList<float>{0.1f, 0.1f, 0.2f} << 0 << false;
        QTest::newRow("insulation falling") << QList<float>{15.f, 8.f, 3.f} << 1 << true;
        // Values above 20 count as 20, so 200, 100 and 50 are equal and show no trend.
        QTest::newRow("insulation capped at 20") << QList<float>{200.f, 100.f, 50.f} << 1 << false;
        QTest::newRow("insulation rising") << QList<float>{3.f, 8.f, 15.f} << 1 << false;
    }
    void trends()
    {
        QFETCH(QList<float>, values);
        QFETCH(int, bit);
        QFETCH(bool, worsening);
        QList<TesterRecord> records;
        for (float v : values)
            records << recordWith(kPassed, {{bit, v, bit == 1 ? 1.f : 0.3f}});
        const QList<LimitFinding> findings = checkTrend(records);
        QCOMPARE(!findings.isEmpty(), worsening);
        // Only the kind of the first finding is checked.
        if (worsening)
            QCOMPARE(findings.front().kind, Kind::Worsening);
    }
};

QTEST_GUILESS_MAIN(tst_LimitCheck)
#include "tst_limitcheck.moc"
