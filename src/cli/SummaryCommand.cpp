/*
 * Implements the summary command: within runOnDatabase it fills a SummaryList from the device list
 * and exports it as a PDF. It then clears the summary rows, closes the connection, reports
 * impossible next dates and prints the device and page counts.
 */
#include "cli/CliCommand.h"
#include "cli/CliFindings.h"

#include "data/DataModule.h"
#include "reports/SummaryList.h"

#include <stdexcept>

int runSummary(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const QString pdf = optionValue(args, "--pdf");
    if (path.isEmpty() || pdf.isEmpty()) {
        io.err << "Aufruf: qxtool summary --db DATEI --pdf AUSGABE.pdf\n";
        return ExitUsage;
    }
    if (!pdfTargetAccepted(pdf, path, io))
        return ExitFailure;
    try {
        return runOnDatabase(path, io, [&io, &pdf](DataModule& module) {
            SummaryList summary(module);
            int devices = 0;
            int pages = 0;
            QStringList findings;
            // A failure in filling or exporting still clears the rows and closes the connection
            // before it is rethrown to runOnDatabase and the handler below.
            try {
                devices = summary.fillFromDeviceList(&findings);
                pages = summary.exportPdf(pdf);
            } catch (...) {
                // The summary rows are scratch rows: they never outlive the run.
                summary.clear();
                module.closeConnection();
                throw;
            }
            summary.clear();
            reportImpossibleNextDates(findings, io.err);
            module.closeConnection();
            io.out << devices << " Geräte, " << pages << " Seiten: " << pdf << "\n";
            return ExitOk;
        });
    } catch (const std::runtime_error& e) { // a DatabaseError was reported by runOnDatabase already
        io.err << QString::fromUtf8(e.what()) << "\n";
        return ExitFailure;
    }
}
