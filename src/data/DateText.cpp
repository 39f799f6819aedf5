/*
 * Reads day.month.year text, optionally followed by hours:minutes[:seconds], through one pattern
 * into a QDateTime; parseDate reuses that parse and keeps only the date, while the formatters
 * write fixed zero-padded fields.
 */
#include "data/DateText.h"

#include <QRegularExpression>

namespace {
const QRegularExpression& pattern()
{
    static const QRegularExpression re(
        R"(^\s*(\d{1,2})\.\s*(\d{1,2})\.(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    return re;
}
}

namespace datetext {

std::optional<QDateTime> parseDateTime(const QString& text)
{
    const auto m = pattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Captures 1 to 3 are day, month and year; "31.02.2016" matches but gives an invalid QDate, so
    // the check below returns nullopt.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Without a time the result is midnight; missing seconds read as an empty capture, so toInt
    // gives 0.
    const QTime time = m.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// A text with a time of day is accepted too; only the time is dropped.
std::optional<QDate> parseDate(const QString& text)
{
    const auto dateTime = parseDateTime(text);
    if (!dateTime)
        return std::nullopt;
    return dateTime->date();
}

QString formatDate(const QDate& date)
{
    return date.toString("dd.MM.yyyy");
}

QString formatDateTime(const QDateTime& time)
{
    return time.toString("dd.MM.yyyy hh:mm:ss");
}

}
