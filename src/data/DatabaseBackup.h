#pragma once

#include "data/ServerLogin.h"

#include <QString>

class DatabaseError;

/// Backups through the engine's own backup service (the one gbak uses), so a backup restores with
/// `gbak -c` as well as here. A database on a server is backed up by the server: the backup file's
/// path is one of the server's machine then.
namespace databasebackup {
/// Writes a backup of the database at databasePath (a file or "host/port:/path") to target. The
/// engine writes a temporary file beside it, renamed to target when complete; a failure (a full
/// disk, a folder that may not be written) leaves no file and throws DatabaseError with the
/// engine's text. An existing target is replaced only by a complete backup.
void write(const QString& databasePath, const ServerLogin& login, const QString& target);
/// Restores the backup file into a new database file: never over an existing file. A local file is
/// restored into a temporary file beside it and renamed when complete, so a failed restore leaves
/// no file. Throws DatabaseError.
void restore(const QString& backupFile, const QString& newDatabase, const ServerLogin& login);
/// The German sentence that says why writing a file at target failed: a folder that may not be
/// written, a full disk, or else the engine's cause; the engine's text belongs under it.
QString failureCause(const DatabaseError& error, const QString& target);
}
