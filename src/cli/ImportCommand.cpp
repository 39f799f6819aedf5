/*
 * Implements "qxtool import". It opens the target database for writing through CliDatabase and
 * runs ImportRun on one file with headless record editors and a HeadlessImportUi writing to out
 * and err. The outcome becomes the exit code. After a database error, the connection is still
 * closed so that records stored before the failure remain.
 */
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "import/HeadlessImportUi.h"
#include "import/ImportRun.h"
#include "masterdata/HeadlessRecordEditors.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif
#include <cstdio>

namespace {

// Progress is for a person watching, not for a log or a pipe.
bool stderrIsTerminal()
{
#ifdef Q_OS_WIN
    // _isatty and _fileno are the Windows runtime's names for the POSIX calls used below.
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// Imported gives 0, NotImportable gives 3, and every other outcome gives 2.
int exitCodeOf(const ImportResult& result)
{
    switch (result.outcome) {
    case ImportResult::Outcome::Imported:
        return ExitOk;
    case ImportResult::Outcome::NotImportable:
        return ExitUnsupported;
    default:
        return ExitFailure;
    }
}

}

int runImport(const QStringList& args, CliIo io)
{
    const QString database = optionValue(args, "--db");
    // "--db" is listed so that its value is not taken for the file to import.
    const QStringList files = positionalArguments(args, {"--db"});
    if (database.isEmpty() || files.size() != 1) {
        io.err << "Aufruf: qxtool import --db DATENBANK DATEI\n";
        return ExitUsage;
    }
    // Write use refuses a read-only database instead of importing into a temporary copy that is
    // deleted with the CliDatabase.
    const CliDatabase target(database, DatabaseUse::Write, io);
    if (!target.usable() || !isExistingFile(files[0], "Die Datei", io))
        return ExitFailure;

    DataModule module;
    HeadlessRecordEditors editors;
    HeadlessImportUi ui(files[0], io.out, io.err, stderrIsTerminal());
    ImportResult result;
    try {
        target.prepare(module.database);
        module.activate(target.fileToOpen());
        // closeConnection runs here only after a run that returned normally; the failure path
        // closes in the catch.
        result = ImportRun(module, editors, ui).run();
        module.closeConnection();
    } catch (const DatabaseError& e) {
        target.reportFailure(e, module.database, "Der Import ist fehlgeschlagen");
        try {
            // Records stored before the failure stay, as they would in the program.
            module.closeConnection();
        } catch (const DatabaseError& commit) {
            // A connection the engine ended takes the run's uncommitted records with it; the
            // sentence above said so.
            if (!connectionEnded(e))
                io.err << "Die Datenbank konnte nicht gespeichert werden: " << commit.message() << "\n";
        }
        return ExitFailure;
    }
    // A file that could not be opened or read gets its own message; the exit code still comes from
    // exitCodeOf, 2 in both cases.
    switch (result.outcome) {
    case ImportResult::Outcome::NotOpened:
    case ImportResult::Outcome::ReadFailed:
        io.err << "Die Datei \"" << result.path << "\" konnte nicht gelesen werden: " << result.fileError << "\n";
        break;
    default:
        break;
    }
    return exitCodeOf(result);
}
