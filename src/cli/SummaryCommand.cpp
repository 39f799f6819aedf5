#include "cli/CliCommand.h"

#include "data/DataModule2.h"
#include "data/DatabaseError.h"
#include "reports/SummaryList.h"
#include "shell/SharedValues.h"


#include <stdexcept>

int runSummary(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const QString pdf = optionValue(args, "--pdf");
    if (path.isEmpty() || pdf.isEmpty()) {
        io.err << "Aufruf: qxtool summary --db DATEI --pdf AUSGABE.pdf\n";
        return ExitUsage;
    }
    if (!databaseExists(path, io))
        return ExitFailure;
    try {
        SharedValues shared;
        DataModule2 module(shared);
        module.activate(path);
        SummaryList summary(module);
        int devices = 0;
        int pages = 0;
        try {
            devices = summary.fillFromDeviceList();
            pages = summary.exportPdf(pdf);
        } catch (...) {
            // The summary rows are scratch rows: they never outlive the run.
            summary.clear();
            module.closeConnection();
            throw;
        }
        summary.clear();
        module.closeConnection();
        io.out << devices << " Geräte, " << pages << " Seiten: " << pdf << "\n";
    } catch (const DatabaseError& e) {
        io.err << "Die Datenbank \"" << path << "\" ist nicht nutzbar: " << e.message() << "\n";
        return ExitFailure;
    } catch (const std::runtime_error& e) {
        io.err << QString::fromUtf8(e.what()) << "\n";
        return ExitFailure;
    }
    return ExitOk;
}
