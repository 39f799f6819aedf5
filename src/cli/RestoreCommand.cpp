/*
 * Implements the restore command: it restores a backup file into a new database, then opens the
 * result read-only to count its devices and run checkSeals. A local target must not exist yet. A
 * server path skips both the absolute-path conversion and that check. Seal findings after a
 * successful restore return ExitSealFindings; a failed restore, or a result that cannot be opened
 * afterwards, returns ExitFailure.
 */
#include "cli/CliCommand.h"

#include "data/Database.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "data/SealCheck.h"
#include "data/SqlStatement.h"

#include <QDir>
#include <QFileInfo>

int runRestore(const QStringList& args, CliIo io)
{
    // Exactly two positional arguments are required: the backup first, the new database second.
    const QStringList files = positionalArguments(args, {});
    if (files.size() != 2) {
        io.err << "Aufruf: qxtool restore SICHERUNG.fbk NEU.fdb\n";
        return ExitUsage;
    }
    const QString backup = QFileInfo(files[0]).absoluteFilePath();
    const QString target = isServerPath(files[1]) ? files[1] : QFileInfo(files[1]).absoluteFilePath();
    if (!isExistingFile(backup, "Die Datensicherung", io))
        return ExitFailure;
    if (!isServerPath(target) && QFileInfo::exists(target)) {
        io.err << "Die Datei \"" << QDir::toNativeSeparators(target)
               << "\" existiert bereits; wiederhergestellt wird nur in eine neue Datei.\n";
        return ExitFailure;
    }
    try {
        databasebackup::restore(backup, target, {});
    } catch (const DatabaseError& e) {
        io.err << "Die Datensicherung konnte nicht nach \"" << QDir::toNativeSeparators(target)
               << "\" zurückgespielt werden: " << databasebackup::failureCause(e, target) << "\n"
               << e.message() << "\n";
        return ExitFailure;
    }
    Database db;
    try {
        db.open(target, Database::Access::ReadOnly);
        const int devices
            = SqlStatement(db, "SELECT COUNT(*) FROM T_DATEN").selectRows(noParams).value(0).value(0).toInt();
        const SealCheckResult check = checkSeals(db);
        db.close();
        io.out << devices << " Geräte, " << check.tests << " Prüfungen\n";
        if (!check.clean()) {
            for (const QString& finding : check.findings)
                io.out << finding << "\n";
            io.err << "Die Datenbank \"" << QDir::toNativeSeparators(target)
                   << "\" wurde zurückgespielt, aber ihre Prüfsiegel stimmen nicht (siehe oben).\n";
            // The restore itself succeeded here, so a distinct code separates seal findings from a
            // failed restore.
            return ExitSealFindings;
        }
        io.out << check.summary() << "\n";
    } catch (const DatabaseError& e) {
        const ErrorReport report = errorReport(e);
        io.err << "Die zurückgespielte Datenbank \"" << QDir::toNativeSeparators(target)
               << "\" lässt sich nicht prüfen: " << report.cause << "\n"
               << report.details << "\n";
        return ExitFailure;
    }
    io.out << QDir::toNativeSeparators(target) << " wiederhergestellt\n";
    return ExitOk;
}
