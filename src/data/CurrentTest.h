#pragma once

#include <QString>

/// A device's current test, the one its T_DATEN.ID_DAT points at and that the device list, the due
/// marks, the summary and the bulk protocols show: the newest by test date, of equal dates the one
/// with the higher index, a test without a date older than any with one. Tests may arrive in any
/// order (an older file read after a newer one), so a test just added becomes the current one only
/// when the test the device points at is not newer.
///
/// The value for ID_DAT in an UPDATE of T_DATEN after the test (ID and date given as block
/// variables such as ":TEST", ":TEST_DATE") was added to the device with the next index. Only the
/// test the device points at is read, so the cost does not grow with the device's tests.
QString currentTestAfterAdding(const QString& test, const QString& testDate);
