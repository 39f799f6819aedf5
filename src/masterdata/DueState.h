#pragma once

#include <QDate>

/// How urgent a device's next test is, for the marks in the device list.
enum class DueState {
    NotDue,  // the next test lies further ahead than the warning period
    DueSoon, // today or within the warning period
    Overdue, // the day of the next test has passed
    NoDate,  // never tested, or its interval is unknown
};

/// Days ahead in which a coming test is marked.
constexpr int kDueWarningDays = 30;

/// The state of a next test on nextTest, seen on today; an invalid date has none.
DueState dueState(const QDate& nextTest, const QDate& today, int warningDays = kDueWarningDays);
