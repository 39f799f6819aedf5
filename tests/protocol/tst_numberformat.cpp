/*
 * Table-driven tests check numberformat::fixed and numberformat::grouped against German and US
 * English locales. formats_data gives each row a style, value, precision, decimals and the text
 * expected in each locale. formats sends every row through the local format helper once per
 * locale. defaultLocaleFollowsSetDefault calls grouped without a locale and checks that the output
 * follows QLocale::setDefault. cleanup restores the system locale after each test function so that
 * change does not reach later tests.
 */
#include "protocol/NumberFormat.h"

#include <QLocale>
#include <QTest>

#include <limits>

class tst_NumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void defaultLocaleFollowsSetDefault();
    void cleanup();
};

namespace {
// Picks which of the two formatting functions a data row exercises, so one table covers both
// styles.
enum class Style { Fixed, Grouped };

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Passes the arguments unchanged to fixed or grouped, so both styles share one signature in the
// data table.
QString format(Style style, double value, int precision, int decimals, const QLocale& locale)
{
    return style == Style::Fixed ? numberformat::fixed(value, precision, decimals, locale)
                                 : numberformat::grouped(value, precision, decimals, locale);
}
}

void tst_NumberFormat::formats_data()
{
    QTest::addColumn<Style>("style");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    // Non-finite inputs: the rows below expect "---" for NaN and both infinities in either style,
    // whatever the precision.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("decimals cut") << Style::Fixed << 0.1234 << 5 << 3 << "0,123"
                                  << "0.123";
    QTest::newRow("decimals padded") << Style::Grouped << 0.3 << 5 << 2 << "0,30"
                                     << "0.30";
    // Widening 0.05f to double gives a value just above 0.05; at three decimals it must still read
    // 0,050 with no stray digits.
    QTest::newRow("float nearest 0.05") << Style::Fixed << double(0.05f) << 5 << 3 << "0,050"
                                        << "0.050";
    QTest::newRow("zero") << Style::Fixed << 0.0 << 5 << 3 << "0,000"
                          << "0.000";
    // -0.0004 rounds to zero at three decimals, and the expected text carries no minus sign.
    QTest::newRow("no negative zero") << Style::Fixed << -0.0004 << 5 << 3 << "0,000"
                                      << "0.000";
    QTest::newRow("negative") << Style::Fixed << -0.85 << 3 << 2 << "-0,85"
                              << "-0.85";
    // Precision counts significant digits: 1234.5678 has four integer digits, so one decimal
    // survives (1234.6), which is then padded with zeros to three decimals, giving 1234,600.
    QTest::newRow("fixed has no grouping") << Style::Fixed << 1234.5678 << 5 << 3 << "1234,600"
                                           << "1234.600";
    QTest::newRow("grouped thousands") << Style::Grouped << 1234.5678 << 5 << 3 << "1.234,600"
                                       << "1,234.600";
    QTest::newRow("grouped millions") << Style::Grouped << 1234567.0 << 7 << 0 << "1.234.567"
                                      << "1,234,567";
    // For small values precision limits first: three significant digits of 0.0012345 give 0.00123,
    // which fits inside the five decimals allowed.
    QTest::newRow("significant digits rule small values") << Style::Fixed << 0.0012345 << 3 << 5 << "0,00123"
                                                          << "0.00123";
    // Rounding 9.9996 to four significant digits carries into a new integer digit (10.00), and the
    // text is padded to three decimals.
    QTest::newRow("carry into a new digit") << Style::Fixed << 9.9996 << 4 << 3 << "10,000"
                                            << "10.000";
    // 99999.4 already uses all five significant digits, so the decimal part rounds away and is
    // padded back as a single zero.
    QTest::newRow("integer part fills precision") << Style::Fixed << 99999.4 << 5 << 1 << "99999,0"
                                                  << "99999.0";
    QTest::newRow("test current") << Style::Grouped << 200.0 << 3 << 0 << "200"
                                  << "200";
    // Six integer digits exceed a precision of five, so the output switches to exponent form with
    // five significant digits: 1.2346E+05.
    QTest::newRow("integer part too long") << Style::Fixed << 123456.0 << 5 << 3 << "1,2346E+05"
                                           << "1.2346E+05";
    // 999.7 fits three digits before rounding, but rounds to 1000, which needs four, so exponent
    // form with three significant digits is used even in the grouped style.
    QTest::newRow("rounding makes it too long") << Style::Grouped << 999.7 << 3 << 0 << "1,00E+03"
                                                << "1.00E+03";
    QTest::newRow("NaN") << Style::Fixed << nan << 5 << 3 << "---"
                         << "---";
    QTest::newRow("grouped NaN") << Style::Grouped << nan << 3 << 0 << "---"
                                 << "---";
    QTest::newRow("infinity") << Style::Fixed << inf << 5 << 3 << "---"
                              << "---";
    QTest::newRow("minus infinity") << Style::Grouped << -inf << 5 << 2 << "---"
                                    << "---";
    // The largest float is finite, so it yields exponent form rather than "---".
    QTest::newRow("largest float") << Style::Grouped << double(std::numeric_limits<float>::max()) << 5 << 2
                                   << "3,4028E+38"
                                   << "3.4028E+38";
}

void tst_NumberFormat::formats()
{
    QFETCH(Style, style);
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, decimals);
    QFETCH(QString, german);
    QFETCH(QString, english);

    // Each row is checked in both locales, so separators and grouping must come from the locale
    // argument and not from the default locale.
    QCOMPARE(format(style, value, precision, decimals, kGerman), german);
    QCOMPARE(format(style, value, precision, decimals, kEnglish), english);
}

void tst_NumberFormat::defaultLocaleFollowsSetDefault()
{
    QLocale::setDefault(kGerman);
    // No locale argument is passed here, so the result must come from whatever QLocale::setDefault
    // last installed.
    QCOMPARE(numberformat::grouped(1234.5, 5, 1), QStringLiteral("1.234,5"));
    QLocale::setDefault(kEnglish);
    QCOMPARE(numberformat::grouped(1234.5, 5, 1), QStringLiteral("1,234.5"));
}

void tst_NumberFormat::cleanup()
{
    // Runs after every test function; without it the default locale set in
    // defaultLocaleFollowsSetDefault would stay in force.
    QLocale::setDefault(QLocale::system());
}

QTEST_GUILESS_MAIN(tst_NumberFormat)
#include "tst_numberformat.moc"
