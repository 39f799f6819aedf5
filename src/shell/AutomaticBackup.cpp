/*
 * Writes at most one backup per database and day into a folder, named after the database with the
 * ISO date and ".fbk", and keeps only the newest m_keep such files. runIfDue() skips when today's
 * file exists or today's attempt is already recorded in the settings. The attempt is recorded
 * before writing, so a failure is not retried that day. Errors from creating the folder or writing
 * the backup come back in the Outcome instead of as exceptions.
 */
#include "shell/AutomaticBackup.h"

#include "data/DatabaseBackup.h"
#include "data/DatabaseError.h"
#include "data/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr int kDefaultKeep = 7;
const QString kFolderKey = QStringLiteral("Sicherung/Ordner");
const QString kKeepKey = QStringLiteral("Sicherung/Anzahl");

// The database's file name without its folder and ending; a server database's likewise.
QString databaseName(const QString& path)
{
    // For a server path, the server part and the one separator after it are cut off before the
    // name is taken.
    const QString file = isServerPath(path) ? path.mid(serverOf(path).size() + 1) : path;
    const QString name = QFileInfo(file).completeBaseName();
    // An empty name falls back to "datenbank", so the file is never named just "-date.fbk".
    return name.isEmpty() ? QStringLiteral("datenbank") : name;
}

QString attemptKey(const QString& databasePath)
{
    // Keys of QSettings must not hold slashes; the path's own text stays readable otherwise.
    QString key = databasePath;
    // For example, "C:\daten\pruef.fdb" becomes "C:|daten|pruef.fdb".
    key.replace(u'/', u'|').replace(u'\\', u'|');
    return QStringLiteral("Sicherung/Versucht/") + key;
}

void removeBeyond(QDir folder, const QString& name, int keep)
{
    // Newest first: the date in the name sorts as the days do.
    QStringList backups = folder.entryList({name + QStringLiteral("-\?\?\?\?-\?\?-\?\?.fbk")}, QDir::Files, QDir::Name);
    std::reverse(backups.begin(), backups.end());
    // With keep 7 and nine backups, the two oldest, at indices 7 and 8, are removed.
    for (qsizetype i = keep; i < backups.size(); ++i)
        folder.remove(backups[i]);
}

}

AutomaticBackup::AutomaticBackup()
{
    const ProgramSettings settings;
    m_folder = settings.value(kFolderKey, defaultFolder()).toString();
    // A stored count of 0, a negative count or a non-number (toInt() gives 0) still keeps one
    // backup.
    m_keep = std::max(1, settings.value(kKeepKey, kDefaultKeep).toInt());
}

AutomaticBackup::AutomaticBackup(const QString& folder, int keep)
    : m_folder(folder)
    , m_keep(std::max(1, keep))
{ }

QString AutomaticBackup::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/qxprotokoll/Sicherung");
}

AutomaticBackup::Outcome AutomaticBackup::runIfDue(const QString& databasePath, const ServerLogin& login,
                                                   const QDate& today) const
{
    Outcome outcome;
    const QString name = databaseName(databasePath);
    QDir folder(m_folder);
    outcome.file = folder.filePath(name + u'-' + today.toString(Qt::ISODate) + QStringLiteral(".fbk"));
    ProgramSettings settings;
    const QString key = attemptKey(databasePath);
    // In either case the outcome returns with only its file set.
    if (QFileInfo::exists(outcome.file) || settings.value(key).toDate() == today)
        return outcome;
    settings.setValue(key, today);
    // sync() stores the attempt before the backup starts, so a crash during the write still counts
    // as today's attempt.
    settings.sync();
    try {
        if (!QDir().mkpath(m_folder))
            throw DatabaseError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(m_folder));
        databasebackup::write(databasePath, login, outcome.file);
    } catch (const DatabaseError& e) {
        outcome.kind = Outcome::Kind::Failed;
        outcome.cause = databasebackup::failureCause(e, outcome.file);
        outcome.details = e.message();
        return outcome;
    }
    outcome.kind = Outcome::Kind::Written;
    // Old backups are pruned only after a successful write, so a failed run never removes one.
    removeBeyond(folder, name, m_keep);
    return outcome;
}
