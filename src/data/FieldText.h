#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

/// A field value as text: dates as dd.MM.yyyy, numbers with the locale's decimal separator and
/// no grouping. The data layer writes with the C locale, views with the user's.
QString fieldText(const QVariant& value, const QLocale& locale);
