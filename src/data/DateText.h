#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

/// Dates as the program writes and reads them: day.month.year with blanks allowed before day and
/// month (" 5. 3.2016", the tester's date format) and an optional time of day.
namespace datetext {
/// Empty optional when the text is no possible date (day 0, month 13, 31.02.).
std::optional<QDate> parseDate(const QString& text);
std::optional<QDateTime> parseDateTime(const QString& text);
QString formatDate(const QDate& date);         // dd.MM.yyyy
QString formatDateTime(const QDateTime& time); // dd.MM.yyyy hh:mm:ss
}
