#pragma once

#include "protocol/LimitCheck.h"

#include <QList>
#include <QString>

class Database;
struct DeviceTestRecords;

/// A finding of one stored test of a device.
struct DeviceFinding
{
    int idPid;
    QString pid;
    int idPidInd; // the newest of the three for a worsening trend
    QDate date;
    LimitFinding finding;
};

/// The findings of every test of a device, then its worsening trends.
QList<DeviceFinding> checkDevice(const DeviceTestRecords& device);
/// The findings of the device with ID_PID idPid, read from the database.
QList<DeviceFinding> findingsOfDevice(Database& db, int idPid);
/// "Prüfung 2 vom 04.05.2024: " and the finding's text.
QString testFindingLine(const DeviceFinding& finding);
/// One German line: "Gerät K-1 (ID_PID 3), " and the test's finding line.
QString deviceFindingLine(const DeviceFinding& finding);
