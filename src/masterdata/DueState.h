#pragma once

#include <QDate>

/// How urgent a device's next test is, for the marks in the device list.
enum class DueState {
    NotDue,  // the next test lies further ahead than the warning period
    DueSoon, // today or within the warning period
    Overdue, // the day of the next test has passed
    NoDate,  // never tested, or its interval is unknown
    Failed,  // the last test failed: to be tested again before use, whatever the date says
};

/// Days ahead in which a coming test is marked.
constexpr int kDueWarningDays = 30;

/// The state of a next test on nextTest, seen on today; an invalid date has none.
DueState dueState(const QDate& nextTest, const QDate& today, int warningDays = kDueWarningDays);
/// The same for a device, whose failed last test outweighs any date.
DueState dueState(const QDate& nextTest, bool lastTestFailed, const QDate& today, int warningDays = kDueWarningDays);
