/*
 * Classifies a next-test date against today and a warning period; a failed last test overrides any
 * date.
 */
#include "masterdata/DueState.h"

DueState dueState(const QDate& nextTest, const QDate& today, int warningDays)
{
    if (!nextTest.isValid())
        return DueState::NoDate;
    if (nextTest < today)
        return DueState::Overdue;
    // Example: with today on 1 March and 30 warning days, 31 March is DueSoon and 1 April is
    // NotDue.
    if (nextTest <= today.addDays(warningDays))
        return DueState::DueSoon;
    return DueState::NotDue;
}

DueState dueState(const QDate& nextTest, bool lastTestFailed, const QDate& today, int warningDays)
{
    return lastTestFailed ? DueState::Failed : dueState(nextTest, today, warningDays);
}
