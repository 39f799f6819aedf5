/*
 * Decides which file a qxtool command attaches to and with which server account. A server path is
 * kept as it is, with a login taken from the Firebird variables or typed on the terminal. A
 * writable local file is used directly. A read-only file is used, for reading only, through a copy
 * in a temporary folder owned by the object. prepare passes the login to a Database, and
 * reportFailure explains an error, first checking an open database for missing tables.
 */
#include "cli/CliDatabase.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace {
QString readLine(bool hidden)
{
    termios saved{};
    // Echo is switched off only when hidden input is asked for and stdin's terminal settings can
    // be read; otherwise the line is read as typed.
    const bool hide = hidden && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hide) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // At most 511 bytes of one line are read, leaving room for the terminating zero.
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    if (hide) {
        // The saved terminal settings are restored first; the newline goes to stderr because the
        // user's Enter was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputc('\n', stderr);
    }
    // A trailing newline kept by fgets is removed; end of input or a read error gives an empty
    // string.
    return read ? QString::fromLocal8Bit(line).chopped(QByteArrayView(line).endsWith('\n') ? 1 : 0) : QString();
}

// The Firebird client's own variables first, so scripts need no terminal; otherwise asked once
// on the terminal, the password without echo.
ServerLogin askServerLogin(const QString& path, CliIo io)
{
    ServerLogin login{qEnvironmentVariable("ISC_USER"), qEnvironmentVariable("ISC_PASSWORD")};
    // Without a terminal nothing is asked, so a missing variable leaves the user or password empty
    // in the returned login.
    const bool terminal = isatty(STDIN_FILENO) != 0;
    if (login.user.isEmpty() && terminal) {
        io.err << "Benutzer auf dem Datenbankserver " << serverOf(path) << ": " << Qt::flush;
        login.user = readLine(false);
    }
    if (login.password.isEmpty() && terminal) {
        io.err << "Kennwort für " << login.user << " auf " << serverOf(path) << ": " << Qt::flush;
        login.password = readLine(true);
    }
    return login;
}
}

CliDatabase::CliDatabase(const QString& path, DatabaseUse use, CliIo io)
    : m_path(path)
    , m_io(io)
{
    // A server path skips every file check; the login is asked here, once, when the object is
    // built.
    if (isServerPath(path)) {
        m_login = askServerLogin(path, io);
        m_fileToOpen = path;
        return;
    }
    if (!isExistingFile(path, "Die Datenbank", io))
        return;
    // A writable file is attached in place, whether the command reads or writes.
    if (QFileInfo(path).isWritable()) {
        m_fileToOpen = path;
        return;
    }
    // A writing command on a read-only file is refused, which leaves fileToOpen empty and usable()
    // false.
    if (use == DatabaseUse::Write) {
        io.err << "Die Datenbank \"" << path << "\" ist schreibgeschützt; dieser Befehl würde sie ändern.\n";
        return;
    }
    // The copy keeps the original's file name and lives in a folder owned by the object, so it
    // stays until the CliDatabase is destroyed.
    m_copyFolder = std::make_unique<QTemporaryDir>();
    const QString copy = m_copyFolder->filePath(QFileInfo(path).fileName());
    QFile original(path);
    if (!original.copy(copy)) {
        io.err << "Die schreibgeschützte Datenbank \"" << path
               << "\" konnte nicht zum Lesen kopiert werden: " << original.errorString() << "\n";
        return;
    }
    // The copy carries the original's read-only mode, so it is made readable and writable for its
    // owner before the engine attaches it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    m_fileToOpen = copy;
}

void CliDatabase::prepare(Database& db) const
{
    db.setServerLogin(m_login);
}

void CliDatabase::reportFailure(const DatabaseError& error, Database& db, const QString& sentence) const
{
    QStringList missing;
    // Tables can only be listed on an open connection; a DatabaseError while listing them leaves
    // the list empty.
    if (db.isOpen()) {
        try {
            missing = schema::missingTables(db);
        } catch (const DatabaseError&) {
            // Then the engine's own text is all there is to say.
        }
    }
    // With no missing tables, the caller's sentence is followed by the cause and any details from
    // errorReport; otherwise the file is named as no database of this program.
    if (missing.isEmpty()) {
        const ErrorReport report = errorReport(error);
        m_io.err << sentence << ": " << report.cause << "\n";
        if (!report.details.isEmpty())
            m_io.err << report.details << "\n";
    } else
        m_io.err << "Die Datei \"" << m_path << "\" ist keine Datenbank dieses Programms; ihr fehlen die Tabellen "
                 << missing.join(", ") << ".\n"
                 << error.message() << "\n";
}
