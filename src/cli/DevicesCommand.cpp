#include "cli/CliCommand.h"

#include "data/DataModule.h"

namespace {
const QStringList kColumns = {"PID",    "KUNDENNR", "NACHNAME", "SERIENNR", "GERAETEBEZ", "TYP",
                              "HERSTELLER", "PDATUM", "NEXT",  "KLASSE",   "NORM",       "ORT",
                              "GEBAEUDE", "RAUM",     "ETAGE",    "INTVTXT"};
}

int runDevices(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    if (path.isEmpty()) {
        io.err << "Aufruf: qxtool devices --db DATEI\n";
        return ExitUsage;
    }
    return runOnDatabase(path, io, [&io](DataModule& module) {
        DataSet& devices = module.deviceList;
        for (devices.first(); !devices.eof(); devices.next()) {
            QStringList fields;
            for (const QString& column : kColumns)
                fields << devices.field(column).asText();
            io.out << fields.join(u'\t') << "\n";
        }
        module.closeConnection();
        return ExitOk;
    });
}
