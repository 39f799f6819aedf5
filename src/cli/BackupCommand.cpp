/*
 * Implements "qxtool backup". It checks --db and --out, opens the database for reading through
 * CliDatabase, and writes a backup file with databasebackup::write. Each failure is reported in
 * German on err together with an exit code.
 */
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/Database.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseError.h"

#include <QDir>
#include <QFileInfo>

int runBackup(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const QString out = optionValue(args, "--out");
    if (path.isEmpty() || out.isEmpty()) {
        io.err << "Aufruf: qxtool backup --db DATEI --out SICHERUNG.fbk\n";
        return ExitUsage;
    }
    const CliDatabase database(path, DatabaseUse::Read, io);
    if (!database.usable())
        return ExitFailure;
    // The target is made absolute so it can be compared with the database file and printed in
    // full.
    const QString target = QFileInfo(out).absoluteFilePath();
    // Server paths skip this check because they name no local file to compare; for a local file, a
    // backup that would overwrite the database itself is refused.
    if (!isServerPath(path) && QFileInfo(target) == QFileInfo(path)) {
        io.err << "Die Datensicherung darf die Datenbank nicht überschreiben.\n";
        return ExitFailure;
    }
    // login only carries the server account set by prepare into the backup call.
    Database login;
    database.prepare(login);
    try {
        // fileToOpen may be a temporary copy of a read-only database, in which case the backup is
        // read from that copy.
        databasebackup::write(database.fileToOpen(), login.serverLogin(), target);
    } catch (const DatabaseError& e) {
        io.err << "Die Datensicherung \"" << QDir::toNativeSeparators(target)
               << "\" konnte nicht geschrieben werden: " << databasebackup::failureCause(e, target) << "\n"
               << e.message() << "\n";
        return ExitFailure;
    }
    io.out << "Datensicherung geschrieben: " << QDir::toNativeSeparators(target) << "\n";
    return ExitOk;
}
