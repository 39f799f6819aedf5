#pragma once

#include "data/ServerLogin.h"

#include <QDate>
#include <QString>

/// The daily backup the desktop program writes at its first start of a day: into a folder of its
/// own (by default $XDG_DATA_HOME/qxprotokoll/Sicherung), one file per database and day
/// ("demo-2026-12-13.fbk"), keeping the newest few of each database. Folder and number are the
/// program settings "Sicherung/Ordner" and "Sicherung/Anzahl".
class AutomaticBackup
{
public:
    struct Outcome
    {
        enum class Kind { NotDue, Written, Failed };
        Kind kind = Kind::NotDue;
        QString file;    // the backup written or attempted
        QString cause;   // a German sentence, when it failed
        QString details; // the engine's text
    };

    /// Folder and number from the program settings.
    AutomaticBackup();
    AutomaticBackup(const QString& folder, int keep);

    static QString defaultFolder();
    const QString& folder() const { return m_folder; }
    int keep() const { return m_keep; }

    /// Writes today's backup of the database unless one was written or attempted today (a failure
    /// is reported once a day, not at every start), then removes this database's older backups
    /// beyond the number to keep. Throws nothing: a failure is its outcome.
    Outcome runIfDue(const QString& databasePath, const ServerLogin& login, const QDate& today) const;

private:
    QString m_folder;
    int m_keep = 7;
};
