/*
 * Implements the verify command: it opens the database read-only through CliDatabase and runs
 * checkSeals. A clean result prints the summary and returns ExitOk; otherwise each finding goes to
 * standard output and ExitSealFindings is returned. Database errors go to reportFailure and return
 * ExitFailure.
 */
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/SealCheck.h"

int runVerify(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    if (path.isEmpty()) {
        io.err << "Aufruf: qxtool verify --db DATEI\n";
        return ExitUsage;
    }
    const CliDatabase database(path, DatabaseUse::Read, io);
    if (!database.usable())
        return ExitFailure;
    Database db;
    try {
        database.prepare(db);
        db.open(database.fileToOpen(), Database::Access::ReadOnly);
        const SealCheckResult result = checkSeals(db);
        db.close();
        if (result.clean()) {
            io.out << result.summary() << "\n";
            return ExitOk;
        }
        for (const QString& finding : result.findings)
            io.out << finding << "\n";
        return ExitSealFindings;
    } catch (const DatabaseError& e) {
        database.reportFailure(e, db, QString("Die Datenbank \"%1\" konnte nicht geprüft werden").arg(path));
        return ExitFailure;
    }
}
