#pragma once

#include "cli/CliCommand.h"
#include "data/ServerLogin.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class Database;
class DatabaseError;

/// What a command does with the database file. Rows that only live while a command runs
/// (protocol and summary rows) do not count as writing.
enum class DatabaseUse { Read, Write };

/// The database of a command, checked before the engine sees it. A server path is handed to the
/// server as it is, with the account from ISC_USER and ISC_PASSWORD or asked on the terminal. A read-only file is read
/// through a private copy: the engine refuses to attach a file it cannot write unless the
/// database itself is marked read-only, and the working rows need a writable file anyway.
class CliDatabase
{
public:
    /// Checks path; on a problem says why on err, and usable() is false.
    CliDatabase(const QString& path, DatabaseUse use, CliIo io);

    bool usable() const { return !m_fileToOpen.isEmpty(); }
    /// The file to attach: the database, or the copy of a read-only one.
    const QString& fileToOpen() const { return m_fileToOpen; }
    /// Gives db the account for a server database; call before opening it.
    void prepare(Database& db) const;
    /// Says on err what went wrong in db: that the file is no database of this program when it
    /// lacks its tables, else the given sentence with the cause in German; the engine's text
    /// follows on a line of its own.
    void reportFailure(const DatabaseError& error, Database& db, const QString& sentence) const;

private:
    QString m_path;
    CliIo m_io;
    std::unique_ptr<QTemporaryDir> m_copyFolder;
    QString m_fileToOpen;
    ServerLogin m_login;
};
