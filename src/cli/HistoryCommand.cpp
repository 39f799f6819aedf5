/*
 * Implements "qxtool history". It reads the stored tests of the device given with --pid and writes
 * that device's measurement history as CSV in the user's locale.
 */
#include "cli/CliCommand.h"

#include "data/DataModule.h"
#include "masterdata/MeasurementHistory.h"
#include "protocol/DeviceTestRecords.h"

int runHistory(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const std::optional<int> idPid = deviceOption(args);
    // Unlike check, --pid is required here, so the 0 that deviceOption gives for a missing option
    // is refused as well.
    if (path.isEmpty() || !idPid || *idPid <= 0) {
        io.err << "Aufruf: qxtool history --db DATEI --pid ID_PID\n";
        return ExitUsage;
    }
    return runOnDatabase(path, io, [&io, device = *idPid](DataModule& module) {
        const QList<DeviceTestRecords> devices = readDeviceTestRecords(module.database, device);
        module.closeConnection();
        if (devices.isEmpty()) {
            io.err << "Zum Gerät mit ID_PID " << device << " gibt es keine gespeicherte Prüfung.\n";
            return int(ExitFailure);
        }
        // Only the first entry of the list is used; U+FEFF goes out ahead of the CSV as a byte
        // order mark.
        io.out << QChar(0xFEFF) << MeasurementHistory::of(devices.front()).csv(QLocale());
        return int(ExitOk);
    });
}
