/*
 * Implements the protocols command: it writes the devices' test protocols as PDFs into a folder,
 * one file per device or, with --one-file, a single file. Options are checked first. The database
 * is then opened through CliDatabase and loaded into a DataModule, and a ProtocolBatch runs over
 * it. The batch asks TerminalBatchUi for progress lines and for the order number. Refusals
 * collected by the batch are listed on the error output, and the summary goes to standard output.
 */
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"
#include "reports/ProtocolBatch.h"
#include "reports/ProtocolBatchUi.h"

#include <optional>

namespace {
const char kUsage[] = "Aufruf: qxtool protocols --db DATEI --out ORDNER [--one-file] [--due TAGE] [--order TEXT]\n"
                      "  (TAGE: ganze Zahl ab 0; --order: Auftragsnummer für Prüfungen ohne eine)\n";

// A line on the terminal at every tenth of the way, so a long run shows it is moving without
// a line per device.
class TerminalBatchUi : public ProtocolBatchUi
{
public:
    TerminalBatchUi(QTextStream& err, QString orderNumber)
        : m_err(err)
        , m_orderNumber(std::move(orderNumber))
    { }

    // done * 10 / total gives the tenth reached so far, e.g. 7 of 30 devices gives 2; a line is
    // written only when that number changes and done is above zero. A total of 0 counts as 10,
    // i.e. finished. Always returns true, so this UI never asks the batch to stop.
    bool progress(int done, int total) override
    {
        const int tenth = total > 0 ? done * 10 / total : 10;
        if (tenth != m_shownTenth && done > 0) {
            m_err << done << " von " << total << " Geräten bearbeitet\n";
            m_err.flush();
        }
        m_shownTenth = tenth;
        return true;
    }
    QString orderNumber() override { return m_orderNumber; }

private:
    QTextStream& m_err;
    QString m_orderNumber;
    int m_shownTenth = 0;
};
}

int runProtocols(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const QString folder = optionValue(args, "--out");
    const std::optional<int> dueDays = countOption(args, "--due", kDueWarningDays);
    if (path.isEmpty() || folder.isEmpty() || !dueDays) {
        io.err << kUsage;
        return ExitUsage;
    }
    const std::optional<QString> orderNumber = orderNumberOption(args, io);
    if (!orderNumber)
        return ExitUsage;
    // An order number is stored with the tests; without one the protocols only read.
    const CliDatabase database(path, args.contains("--order") ? DatabaseUse::Write : DatabaseUse::Read, io);
    if (!database.usable())
        return ExitFailure;
    const auto output
        = args.contains("--one-file") ? ProtocolBatch::Output::OneFile : ProtocolBatch::Output::FilePerDevice;
    DataModule data;
    try {
        database.prepare(data.database);
        data.activate(database.fileToOpen());
        if (args.contains("--due"))
            showDueDevices(data.deviceList, QDate::currentDate(), *dueDays);
        TerminalBatchUi ui(io.err, *orderNumber);
        ProtocolBatch batch(data, ui);
        try {
            batch.run(folder, output);
        } catch (const DatabaseError&) {
            throw;
        } catch (const std::runtime_error& e) {
            io.err << QString::fromUtf8(e.what()) << "\n" << batch.result().summary() << "\n";
            return ExitFailure;
        }
        for (const QString& refusal : batch.result().refused)
            io.err << refusal << "\n";
        io.out << batch.result().summary() << "\n";
        data.closeConnection();
        return ExitOk;
    } catch (const DatabaseError& e) {
        database.reportFailure(e, data.database, QString("Fehler in der Datenbank \"%1\"").arg(path));
        return ExitFailure;
    }
}
