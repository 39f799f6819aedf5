#pragma once

#include "record/TesterRecord.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;

/// One stored test of a device with its tester record.
struct StoredTestRecord
{
    int idPidInd;
    QDate date;
    TesterRecord record;
};

/// A device with the figures of its device type that norm limits depend on and its tests, oldest
/// first (by test date, then by number).
struct DeviceTestRecords
{
    int idPid = 0;
    QString pid;
    std::optional<double> cableLengthMetres;
    std::optional<double> ratedPowerWatts;
    QList<StoredTestRecord> tests;
};

/// Reads every device's tests, or those of the device with ID_PID idPid, in ID_PID order. A test
/// whose DATEN holds no whole record is left out: there is nothing to compare.
QList<DeviceTestRecords> readDeviceTestRecords(Database& db, std::optional<int> idPid = std::nullopt);
