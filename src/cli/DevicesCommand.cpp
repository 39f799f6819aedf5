#include "cli/CliCommand.h"

#include "data/DataModule2.h"
#include "data/DatabaseError.h"
#include "shell/SharedValues.h"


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
    if (!databaseExists(path, io))
        return ExitFailure;
    try {
        SharedValues shared;
        DataModule2 module(shared);
        module.activate(path);
        DataSet& devices = module.IBDataSet5;
        for (devices.first(); !devices.eof(); devices.next()) {
            QStringList fields;
            for (const QString& column : kColumns)
                fields << devices.field(column).asText();
            io.out << fields.join(u'\t') << "\n";
        }
        module.closeConnection();
    } catch (const DatabaseError& e) {
        io.err << "Die Datenbank \"" << path << "\" ist nicht nutzbar: " << e.message() << "\n";
        return ExitFailure;
    }
    return ExitOk;
}
