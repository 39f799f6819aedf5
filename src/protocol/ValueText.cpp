/*
 * Finiteness is judged on the number rather than its text, so NaN and infinities both fall back.
 */
#include "protocol/ValueText.h"

#include <cmath>

QString valueText(QStringView prefix, double value, const QString& formattedValue, QStringView suffix)
{
    if (!std::isfinite(value))
        return formattedValue;
    return prefix.toString().append(formattedValue).append(suffix);
}
