/*
 * Checks a device's stored tests against the limits and for a worsening trend, and formats the
 * findings as German lines. checkDevice runs checkTest on each test with a case built from the
 * record, the cable length and the rated power, then runs checkTrend over all records. Trend
 * findings are tagged with the last test.
 */
#include "protocol/DeviceCheck.h"

#include "protocol/DeviceTestRecords.h"

QList<DeviceFinding> checkDevice(const DeviceTestRecords& device)
{
    QList<DeviceFinding> findings;
    QList<TesterRecord> records;
    for (const StoredTestRecord& test : device.tests) {
        const NormCase normCase{test.record.protectionClass(), test.record.hasHeatingElements(),
                                device.cableLengthMetres, device.ratedPowerWatts};
        for (const LimitFinding& f : checkTest(test.record, normCase))
            findings.append({device.idPid, device.pid, test.idPidInd, test.date, f});
        records.append(test.record);
    }
    if (!device.tests.isEmpty()) {
        // The last test in list order is the newest, because readDeviceTestRecords sorts by date
        // and then by test ID.
        const StoredTestRecord& newest = device.tests.back();
        for (const LimitFinding& f : checkTrend(records))
            findings.append({device.idPid, device.pid, newest.idPidInd, newest.date, f});
    }
    return findings;
}

QList<DeviceFinding> findingsOfDevice(Database& db, int idPid)
{
    const QList<DeviceTestRecords> devices = readDeviceTestRecords(db, idPid);
    // An unknown ID gives no device and therefore no findings.
    return devices.isEmpty() ? QList<DeviceFinding>() : checkDevice(devices.front());
}

QString testFindingLine(const DeviceFinding& f)
{
    return QStringLiteral("Prüfung %1 vom %2: %3")
        .arg(f.idPidInd)
        .arg(f.date.toString(QStringLiteral("dd.MM.yyyy")), findingText(f.finding));
}

QString deviceFindingLine(const DeviceFinding& f)
{
    return QStringLiteral("Gerät %1 (ID_PID %2), ").arg(f.pid).arg(f.idPid) + testFindingLine(f);
}
