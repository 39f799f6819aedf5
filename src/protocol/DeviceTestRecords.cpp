/*
 * Reads every stored test with its device data in one joined query, sorted by device, date and
 * test ID, and groups consecutive rows into one DeviceTestRecords per device. The device fields
 * come from the first row of each group. The left join leaves cable length and power empty when no
 * T_DEVICE row matches.
 */
#include "protocol/DeviceTestRecords.h"

#include "data/DataSet.h"
#include "protocol/NormLimits.h"

QList<DeviceTestRecords> readDeviceTestRecords(Database& db, std::optional<int> idPid)
{
    DataSet tests(db, QStringLiteral("deviceTestRecords"),
                  {QStringLiteral("SELECT a.ID_PID, a.PID, c.LAENGE, c.NENNPWR, d.ID_PIDIND, d.PDATUM, d.DATEN"
                                  " FROM T_PDATEN d INNER JOIN T_DATEN a ON a.ID_PID = d.ID_PID"
                                  " LEFT OUTER JOIN T_DEVICE c ON c.ID = a.ID_DEV"
                                  " ORDER BY a.ID_PID, d.PDATUM, d.ID_PIDIND"),
                   {},
                   {},
                   {},
                   {}});
    // With an ID, only that device is read, its ID bound as a parameter; without one, all devices
    // are read.
    if (idPid)
        tests.setSelectCondition(QStringLiteral("a.ID_PID = :ID_PID"), {{QStringLiteral("ID_PID"), *idPid}});
    tests.open();
    QList<DeviceTestRecords> devices;
    for (tests.first(); !tests.eof(); tests.next()) {
        const int device = tests.field(QStringLiteral("ID_PID")).asInteger();
        // This relies on the ORDER BY: a device's rows are adjacent, so a change of ID starts a
        // new entry.
        if (devices.isEmpty() || devices.back().idPid != device) {
            DeviceTestRecords next;
            next.idPid = device;
            next.pid = tests.field(QStringLiteral("PID")).asText().trimmed();
            next.cableLengthMetres = cableLengthMetres(tests.field(QStringLiteral("LAENGE")).asText());
            // A null rated power leaves ratedPowerWatts unset.
            if (const Field power = tests.field(QStringLiteral("NENNPWR")); !power.isNull())
                next.ratedPowerWatts = power.asFloat();
            devices.append(next);
        }
        const QByteArray bytes = tests.field(QStringLiteral("DATEN")).asBytes();
        // A record shorter than TesterRecord::Size is skipped, but its device stays in the list,
        // possibly with no tests.
        if (bytes.size() < TesterRecord::Size)
            continue;
        devices.back().tests.append({tests.field(QStringLiteral("ID_PIDIND")).asInteger(),
                                     tests.field(QStringLiteral("PDATUM")).asDate(), TesterRecord::fromBytes(bytes)});
    }
    tests.close();
    return devices;
}
