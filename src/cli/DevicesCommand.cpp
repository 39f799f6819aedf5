#include "cli/CliCommand.h"
#include "cli/CliFindings.h"
#include "cli/TabSeparatedLine.h"

#include "data/DataModule.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListCsv.h"
#include "masterdata/DeviceListRows.h"
#include "masterdata/ImpossibleNextDates.h"

int runDevices(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    if (path.isEmpty()) {
        io.err << "Aufruf: qxtool devices --db DATEI [--csv]\n";
        return ExitUsage;
    }
    const bool csv = args.contains("--csv");
    return runOnDatabase(path, io, [&io, csv](DataModule& module) {
        // The table is for a spreadsheet of the user's country, the list for programs.
        const QLocale locale = csv ? QLocale() : QLocale::c();
        if (csv)
            io.out << QChar(0xFEFF) << deviceListCsvHeader();
        // Row by row: a list of many devices goes out as it is read, not held whole.
        const std::unique_ptr<SelectedRows> devices = readDeviceList(module.deviceList);
        const ColumnValue value = [&devices](int column) { return devices->value(column); };
        QStringList findings;
        while (devices->next()) {
            const QStringList texts = deviceListRowTexts(devices->layout(), value, locale);
            io.out << (csv ? deviceListCsvLine(texts) : tabSeparatedLine(texts));
            if (const QString finding = impossibleNextDate(devices->layout(), value); !finding.isEmpty())
                findings << finding;
        }
        reportImpossibleNextDates(findings, io.err);
        module.closeConnection();
        return ExitOk;
    });
}
