#pragma once

#include <QLocale>
#include <QString>

/// Measured values as protocol text. A value is rounded once, at the coarser of p significant
/// digits and d decimals, and always written with exactly d decimals. A value whose integer part
/// needs more than p digits is written in scientific notation with p significant digits.
/// Separators follow the given locale; the default QLocale() is the system locale unless the
/// program set another with QLocale::setDefault.
namespace numberformat {
/// What a value that is no number (NaN, infinity) reads as; such values occur when a record is
/// cut off and padded with 0xFF bytes.
inline constexpr char16_t notANumberText[] = u"---";

/// Fixed-point notation without digit grouping.
QString fixed(double value, int precision, int decimals, const QLocale& locale = QLocale());
/// Fixed-point notation with the integer digits grouped in thousands.
QString grouped(double value, int precision, int decimals, const QLocale& locale = QLocale());
}
