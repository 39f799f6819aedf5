#pragma once

#include <QString>

/// A device's current test, the one its T_DATEN.ID_DAT points at and that the device list, the due
/// marks, the summary and the bulk protocols show: the newest by test date, of equal dates the one
/// with the higher index, a test without a date older than any with one. Tests may arrive in any
/// order (an older file read after a newer one), so the pointer is chosen afresh whenever a test is
/// added, never simply set to the test added last.
///
/// The subselect giving that test's ID, for the device whose ID_PID the expression names (a block
/// variable such as ":DEVICE").
QString currentTestOf(const QString& deviceKey);
