#include "protocol/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {
/// Decimal exponent of the leading digit after rounding to `precision` significant digits, so
/// that 99999.6 at five digits counts as 100000.
int leadingExponent(double value, int precision)
{
    const QString scientific = QString::number(value, 'e', precision - 1);
    return scientific.mid(scientific.indexOf(u'e') + 1).toInt();
}

QString format(double value, int precision, int decimals, const QLocale& base, bool groupDigits)
{
    if (!std::isfinite(value))
        return QString::fromUtf16(numberformat::notANumberText);
    precision = std::max(precision, 1);
    decimals = std::max(decimals, 0);

    QLocale locale = base;
    QLocale::NumberOptions options = locale.numberOptions();
    options.setFlag(QLocale::OmitGroupSeparator, !groupDigits);
    locale.setNumberOptions(options);

    if (value == 0.0)
        return locale.toString(0.0, 'f', decimals);

    const int exponent = leadingExponent(value, precision);
    if (exponent + 1 > precision)
        return locale.toString(value, 'e', precision - 1);

    // One rounding at the coarser position; the digits after it are written as zeros.
    const int keptDecimals = std::min(decimals, precision - 1 - exponent);
    double rounded = QString::number(value, 'f', keptDecimals).toDouble();
    if (rounded == 0.0)
        rounded = 0.0; // no "-0,000" for a small negative value
    return locale.toString(rounded, 'f', decimals);
}
}

namespace numberformat {
QString fixed(double value, int precision, int decimals, const QLocale& locale)
{
    return format(value, precision, decimals, locale, false);
}

QString grouped(double value, int precision, int decimals, const QLocale& locale)
{
    return format(value, precision, decimals, locale, true);
}
}
