#include "cli/CliCommand.h"
#include "cli/CliFindings.h"
#include "cli/TabSeparatedLine.h"

#include "data/DataModule.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListCsv.h"

int runDevices(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    if (path.isEmpty()) {
        io.err << "Aufruf: qxtool devices --db DATEI [--csv]\n";
        return ExitUsage;
    }
    const bool csv = args.contains("--csv");
    return runOnDatabase(path, io, [&io, csv](DataModule& module) {
        DataSet& devices = module.deviceList;
        if (csv) {
            io.out << QChar(0xFEFF) << deviceListCsv(devices, QLocale());
        } else {
            for (devices.first(); !devices.eof(); devices.next()) {
                QStringList fields;
                for (const DeviceListColumn& column : deviceListColumns())
                    fields << devices.field(column.field).asText();
                io.out << tabSeparatedLine(fields);
            }
        }
        reportImpossibleNextDates(devices, io.err);
        module.closeConnection();
        return ExitOk;
    });
}
