#pragma once

#include <QString>
#include <QStringView>

/// prefix + number + suffix, for a relation sign before and a unit after a formatted value. A
/// value that is no number keeps its bare placeholder text, so that no sign or unit suggests a
/// reading that the record does not hold.
QString valueText(QStringView prefix, double value, const QString& formattedValue, QStringView suffix);
