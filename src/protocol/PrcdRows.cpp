/*
 * Builds the PRCD rows: a type row from the record's PRCD type, then the seven sub-tests in fixed
 * order, stopping after the first failed one. The first three sub-tests show only a passed word
 * and the next three a trip time against a fixed limit in ms. The last one shows the ramp trip
 * current and time against 10 or 30 mA.
 */
#include "protocol/PrcdRows.h"

#include "protocol/Lang.h"
#include "protocol/NumberFormat.h"
#include "protocol/ValueText.h"
#include "record/TesterRecord.h"

#include <array>

namespace {
constexpr int kSubTestCount = 7;
constexpr int kFirstTimedSubTest = 3;
constexpr int kRampSubTest = 6;

constexpr std::array<Lang::Text, 3> kTypeNames{Lang::Text::PrcdTwoPole, Lang::Text::PrcdThreePole,
                                               Lang::Text::PrcdTypeS};

struct TimedSubTestLimit
{
    int auxIndex; // trip time in ms
    QStringView limit;
};

// Sub-tests 3 to 5: trip times at half, once and five times the rated residual current.
constexpr std::array<TimedSubTestLimit, 3> kTimedSubTests{{{0, u"> 300"}, {1, u"< 300"}, {2, u"< 70"}}};

constexpr int kRampCurrentAux = 3;
constexpr int kRampTimeAux = 4;

QString subTestName(int subTest)
{
    // Relies on the seven sub-test names following PrcdTestButton in Lang::Text, in sub-test
    // order.
    return Lang::text(Lang::Text(int(Lang::Text::PrcdTestButton) + subTest));
}

QString oneDecimal(float value)
{
    // Five significant digits and one decimal, so a trip time of 23.46 reads 23.5 in the locale's
    // format.
    return numberformat::fixed(value, 5, 1);
}

ProtocolRow passedSubTestRow(const TesterRecord& record, int subTest)
{
    ProtocolRow row;
    row.PRMESS = subTestName(subTest);
    if (subTest < kFirstTimedSubTest) {
        row.PRMWERT = Lang::resultWord(Lang::Passed);
    } else if (subTest < kRampSubTest) {
        // Sub-test 4, for example, reads aux value 1 and shows "< 300" with ms as the unit.
        const TimedSubTestLimit& timed = kTimedSubTests[subTest - kFirstTimedSubTest];
        row.PRMWERT = oneDecimal(record.aux_value(timed.auxIndex));
        row.PRZUSATZ1 = timed.limit.toString();
        row.PRGWERT = QStringLiteral("ms");
    } else {
        const float tripTime = record.aux_value(kRampTimeAux);
        row.PRMWERT = oneDecimal(record.aux_value(kRampCurrentAux));
        row.PRZUSATZ = valueText({}, tripTime, oneDecimal(tripTime), u" ms");
        // The ramp limit follows the record's 10 mA flag; the trip current goes in the value
        // column and the trip time in the additional column.
        row.PRZUSATZ1 = record.isPrcdRampLimit10mA() ? QStringLiteral("< 10") : QStringLiteral("< 30");
        row.PRGWERT = QStringLiteral("mA");
    }
    return row;
}

ProtocolRow failedSubTestRow(int subTest)
{
    ProtocolRow row;
    row.PRMESS = subTestName(subTest);
    row.PRMWERT = Lang::resultWord(Lang::Failed);
    return row;
}
}

ProtocolRow prcdTypeRow(const TesterRecord& record)
{
    ProtocolRow row;
    const int type = record.prcdType();
    // A type outside 0 to 2 leaves the item empty instead of indexing past the names.
    if (type >= 0 && type < int(kTypeNames.size()))
        row.PRMESS = Lang::text(kTypeNames[type]);
    return row;
}

QList<ProtocolRow> prcdSubTestRows(const TesterRecord& record)
{
    QList<ProtocolRow> rows;
    for (int subTest = 0; subTest < kSubTestCount; ++subTest) {
        if (!record.prcdSubTestPassed(subTest)) {
            rows.append(failedSubTestRow(subTest));
            break;
        }
        rows.append(passedSubTestRow(record, subTest));
    }
    return rows;
}
