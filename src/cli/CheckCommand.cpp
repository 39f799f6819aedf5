/*
 * Implements "qxtool check". It reads the stored test records of one device (--pid) or of all
 * devices and runs checkDevice on each. It prints one line per finding and exits with 7 when
 * anything was found, 0 otherwise.
 */
#include "cli/CliCommand.h"

#include "data/DataModule.h"
#include "protocol/DeviceCheck.h"
#include "protocol/DeviceTestRecords.h"

namespace {
constexpr int ExitFindings = 7;
}

int runCheck(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const std::optional<int> idPid = deviceOption(args);
    if (path.isEmpty() || !idPid) {
        io.err << "Aufruf: qxtool check --db DATEI [--pid ID_PID]\n";
        return ExitUsage;
    }
    // deviceOption gives 0 without --pid, which becomes "no device" so every device is read;
    // "--pid 12" reads only device 12.
    const std::optional<int> device = *idPid > 0 ? std::optional<int>(*idPid) : std::nullopt;
    return runOnDatabase(path, io, [&io, device](DataModule& module) {
        const QList<DeviceTestRecords> devices = readDeviceTestRecords(module.database, device);
        // The connection is closed right after reading, before any check runs.
        module.closeConnection();
        // An empty result is an error only when a device was named; an empty database without
        // --pid exits with 0.
        if (device && devices.isEmpty()) {
            io.err << "Zum Gerät mit ID_PID " << *device << " gibt es keine gespeicherte Prüfung.\n";
            return int(ExitFailure);
        }
        int count = 0;
        for (const DeviceTestRecords& tests : devices)
            for (const DeviceFinding& finding : checkDevice(tests)) {
                io.out << deviceFindingLine(finding) << "\n";
                ++count;
            }
        return count == 0 ? int(ExitOk) : ExitFindings;
    });
}
