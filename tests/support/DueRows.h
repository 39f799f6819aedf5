#pragma once

#include <QDate>
#include <QStringList>

/// Test dates for deviceRows() that put the next tests around today: "815" is due yesterday
/// (overdue), "77  " today, "a-101" in 30 days and "A-200" in 31; "O'Brien" and "50%_Teil"
/// have no test, so no next test.
QStringList dueRows(const QDate& today);
