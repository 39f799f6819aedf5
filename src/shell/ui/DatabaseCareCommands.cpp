/*
 * Implements the three database care commands. Each one catches DatabaseError and shows it in a
 * modal window instead of passing it on. The seal checks run on a connection of their own, opened
 * read-only by checkSealsOf and closed again after the check. The backup and the restore go
 * through databasebackup, and the busy cursor is shown only while the engine works.
 */
#include "shell/ui/DatabaseCareCommands.h"

#include "data/Database.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "data/SealCheck.h"
#include "gui/BusyCursor.h"
#include "gui/Modal.h"
#include "shell/ui/SealCheckWindow.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kBackupFilter = QStringLiteral("Datensicherung (*.fbk)");

// A DatabaseError from opening or checking goes to the caller; checkDatabase and restore catch it.
SealCheckResult checkSealsOf(const QString& path, const ServerLogin& login)
{
    Database db;
    db.setServerLogin(login);
    db.open(path, Database::Access::ReadOnly);
    SealCheckResult result = checkSeals(db);
    db.close();
    return result;
}

}

namespace databasecare {

void checkDatabase(QWidget* parent, const QString& databasePath, const ServerLogin& login)
{
    SealCheckResult result;
    try {
        // The cursor lives until the end of the try block, so it is gone before any error or
        // result window appears.
        const auto cursor = busyCursor();
        result = checkSealsOf(databasePath, login);
    } catch (const DatabaseError& e) {
        const ErrorReport report = errorReport(e);
        Modal::error(parent, "Die Datenbank konnte nicht geprüft werden: " + report.cause, report.details);
        return;
    }
    SealCheckWindow window(databasePath, result, parent);
    Modal::exec(window);
}

void backUp(QWidget* parent, const QString& databasePath, const ServerLogin& login)
{
    // For a server path, the server part and the one character after it are dropped, so the
    // proposed folder and name come from the path on the server. If serverOf gives "srv" for
    // "srv:/data/x.fdb", the name becomes "/data/x.fdb".
    const QString name
        = isServerPath(databasePath) ? databasePath.mid(serverOf(databasePath).size() + 1) : databasePath;
    // The proposed file name is the database's base name, a hyphen, today's ISO date and ".fbk".
    const QString target = Modal::saveFileName(
        parent,
        {"Datensicherung", QFileInfo(name).absolutePath(),
         QFileInfo(name).completeBaseName() + u'-' + QDate::currentDate().toString(Qt::ISODate) + ".fbk",
         kBackupFilter});
    // An empty name means the user cancelled the dialog.
    if (target.isEmpty())
        return;
    try {
        const auto cursor = busyCursor();
        databasebackup::write(databasePath, login, target);
    } catch (const DatabaseError& e) {
        // The cause text is built from the error and the target; the engine's own message goes
        // into the details.
        Modal::error(parent,
                     QString("Die Datensicherung \"%1\" konnte nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(target), databasebackup::failureCause(e, target)),
                     e.message());
        return;
    }
    Modal::note(parent, "Datensicherung geschrieben: " + QDir::toNativeSeparators(target));
}

QString restore(QWidget* parent, const QString& databaseFolder)
{
    // The restore works with local files only, so an empty login is passed both to the restore and
    // to the check that follows.
    const QString backup
        = Modal::openFileName(parent, {"Datensicherung wiederherstellen", databaseFolder, {}, kBackupFilter});
    if (backup.isEmpty())
        return {};
    const QString target = Modal::newFileName(parent,
                                              {"Wiederherstellen als neue Datenbank", databaseFolder,
                                               QFileInfo(backup).completeBaseName() + ".fdb", "Datenbank (*.fdb)"});
    if (target.isEmpty())
        return {};
    // An existing target is refused before the engine is called.
    if (QFileInfo::exists(target)) {
        Modal::error(parent,
                     QString("Die Datei \"%1\" existiert bereits; wiederhergestellt wird nur in eine neue "
                             "Datei.")
                         .arg(QDir::toNativeSeparators(target)));
        return {};
    }
    SealCheckResult check;
    try {
        const auto cursor = busyCursor();
        databasebackup::restore(backup, target, {});
        // The restored file is checked right away; its test count check.tests feeds the question
        // below.
        check = checkSealsOf(target, {});
    } catch (const DatabaseError& e) {
        Modal::error(parent,
                     QString("Die Datensicherung konnte nicht nach \"%1\" zurückgespielt werden: %2")
                         .arg(QDir::toNativeSeparators(target), databasebackup::failureCause(e, target)),
                     e.message());
        return {};
    }
    // The seal window appears only for problems; the question whether to switch to the restored
    // database is asked in either case.
    if (!check.clean()) {
        SealCheckWindow window(target, check, parent);
        Modal::exec(window);
    }
    const QString question = QString("Die Datenbank \"%1\" wurde wiederhergestellt (%2 Prüfungen).\n\nSoll jetzt mit "
                                     "ihr gearbeitet werden?")
                                 .arg(QDir::toNativeSeparators(target))
                                 .arg(check.tests);
    // The target is returned only on a confirm, so the caller switches databases just then.
    return Modal::confirm(parent, question) ? target : QString();
}

}
