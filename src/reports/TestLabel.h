#pragma once

#include <QDate>
#include <QList>
#include <QString>

class DataModule;

/// What the label stuck on a tested device says.
struct TestLabel
{
    QString deviceId;
    QDate tested;
    /// Invalid when the device's interval is unknown.
    QDate next;
    bool failed = false;
    QString inspector;
    QString contractor;

    QString testedLine() const;
    /// The next test's month, or the warning not to use a device whose latest test failed.
    QString nextLine() const;
};

/// The labels of the devices the device list shows (filtered or not), in its order; with idPid
/// above 0 only that device's. Devices never tested get none: there is nothing to certify.
/// Leaves the device list on the device it was on.
QList<TestLabel> testLabelsOfDeviceList(DataModule& module, int idPid = 0);
/// The label of one device (ID_PID) as the database holds it now, whether the device list shows
/// it or not; none when the device is gone or was never tested.
QList<TestLabel> testLabelsOfDevice(DataModule& module, int idPid);
