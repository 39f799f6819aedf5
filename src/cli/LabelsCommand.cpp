/*
 * Implements the labels command. It checks the options and the PDF target before the database is
 * touched, so a wrong call returns ExitUsage without opening anything. Inside runOnDatabase it
 * builds the test labels and reports impossible next dates on the error output. It then closes the
 * connection and exports the labels as a PDF, printing the label and page counts.
 */
#include "cli/CliCommand.h"
#include "cli/CliFindings.h"

#include "data/DataModule.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"
#include "masterdata/ImpossibleNextDates.h"
#include "reports/LabelSheet.h"

#include <stdexcept>

namespace {
const char kUsage[]
    = "Aufruf: qxtool labels --db DATEI --out AUSGABE.pdf [--layout a4|rolle] [--due TAGE] [--pid ID_PID]\n"
      "  (a4: Bogen mit 3 × 8 Etiketten 70 × 37 mm; rolle: Etiketten 62 × 29 mm)\n";
}

int runLabels(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const QString pdf = optionValue(args, "--out");
    const std::optional<int> dueDays = countOption(args, "--due", kDueWarningDays);
    const std::optional<int> idPid = deviceOption(args);
    // Without --layout the A4 sheet is used; with it, a name labelLayoutNamed does not know gives
    // an empty optional and so the usage text.
    const std::optional<LabelLayout> layout
        = args.contains("--layout") ? labelLayoutNamed(optionValue(args, "--layout")) : LabelLayout::A4Sheet;
    if (path.isEmpty() || pdf.isEmpty() || !dueDays || !idPid || !layout) {
        io.err << kUsage;
        return ExitUsage;
    }
    if (!pdfTargetAccepted(pdf, path, io))
        return ExitFailure;
    try {
        return runOnDatabase(path, io, [&](DataModule& module) {
            if (args.contains("--due"))
                showDueDevices(module.deviceList, QDate::currentDate(), *dueDays);
            // An ID_PID above zero limits the labels to that device; zero or below labels every
            // device in the list.
            const QList<TestLabel> labels
                = *idPid > 0 ? testLabelsOfDevice(module, *idPid) : testLabelsOfDeviceList(module);
            reportImpossibleNextDates(impossibleNextDates(module.deviceList), io.err);
            module.closeConnection();
            const int pages = exportLabelsPdf(labels, *layout, pdf);
            io.out << labels.size() << " Etiketten, " << pages << " Seiten: " << pdf << "\n";
            return ExitOk;
        });
    } catch (const std::runtime_error& e) { // a DatabaseError was reported by runOnDatabase already
        io.err << QString::fromUtf8(e.what()) << "\n";
        return ExitFailure;
    }
}
