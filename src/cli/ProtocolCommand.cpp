/*
 * Implements the protocol command: it loads one test of one device by ID_PID and ID_PIDIND, prints
 * its protocol rows tab-separated on standard output and, with --pdf, also writes them as a PDF.
 * Options and the PDF target are checked before the database is opened. Opening, loading and
 * closing sit in one try block, so a DatabaseError reaches CliDatabase::reportFailure together
 * with the Database it came from.
 */
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "protocol/ProtocolSheet.h"
#include "reports/ProtocolReport.h"

#include <optional>
#include <stdexcept>

namespace {
const char kUsage[] = "Aufruf: qxtool protocol --db DATEI --pid ID_PID --test ID_PIDIND [--order TEXT]"
                      " [--pdf AUSGABE.pdf]\n";

// Empty when the option is missing or its value is not an integer, so "--pid abc" fails like an
// absent --pid, while "--pid 0" is accepted.
std::optional<int> integerOption(const QStringList& args, const QString& name)
{
    bool ok = false;
    const int value = optionValue(args, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

/// The sheet's rows in protocol order, one line each, the six texts verbatim, joined by tabs.
void printProtocolRows(const ProtocolSheet& sheet, QTextStream& out)
{
    for (const ProtocolRow& row : sheet.rows)
        out << QStringList{row.PSTEP, row.PRMESS, row.PRMWERT, row.PRZUSATZ, row.PRZUSATZ1, row.PRGWERT}.join(u'\t')
            << "\n";
}

// A PDF failure is reported by its message alone, after the rows were already printed, and gives
// ExitFailure.
int writePdf(const ProtocolSheet& sheet, const QString& pdf, CliIo io)
{
    try {
        exportProtocolPdf(sheet, pdf);
    } catch (const std::runtime_error& e) {
        io.err << QString::fromUtf8(e.what()) << "\n";
        return ExitFailure;
    }
    return ExitOk;
}
}

int runProtocol(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const std::optional<int> idPid = integerOption(args, "--pid");
    const std::optional<int> idPidInd = integerOption(args, "--test");
    if (path.isEmpty() || !idPid || !idPidInd) {
        io.err << kUsage;
        return ExitUsage;
    }
    const std::optional<QString> orderNumber = orderNumberOption(args, io);
    if (!orderNumber)
        return ExitUsage;
    const QString pdf = optionValue(args, "--pdf");
    // An order number is stored with the test; without one the protocol only reads.
    const CliDatabase database(path, args.contains("--order") ? DatabaseUse::Write : DatabaseUse::Read, io);
    if (!database.usable() || (!pdf.isEmpty() && !pdfTargetAccepted(pdf, path, io)))
        return ExitFailure;
    const TestKey test{*idPid, *idPidInd};
    Database db;
    try {
        database.prepare(db);
        db.open(database.fileToOpen());
        // The lambda hands out the order number only when loadProtocolSheet asks for one;
        // dereferencing is valid because an empty result returned ExitUsage above.
        const LoadedProtocolSheet loaded = loadProtocolSheet(db, test, [&orderNumber] { return *orderNumber; });
        // The database is closed before the output, so printing and the PDF work on the loaded
        // sheet alone.
        db.close();
        // No sheet means the load refused the test; its reason is printed instead of any rows.
        if (!loaded.sheet) {
            io.err << loaded.refusal << "\n";
            return ExitFailure;
        }
        printProtocolRows(*loaded.sheet, io.out);
        return pdf.isEmpty() ? ExitOk : writePdf(*loaded.sheet, pdf, io);
    } catch (const DatabaseError& e) {
        database.reportFailure(e, db, QString("Fehler in der Datenbank \"%1\"").arg(path));
        return ExitFailure;
    }
}
