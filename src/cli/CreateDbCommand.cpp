/*
 * Implements "qxtool createdb DATEI". It makes the path absolute, refuses a path that already
 * exists, and creates the database file through schema::createDatabaseFile. A DatabaseError is
 * reported on err.
 */
#include "cli/CliCommand.h"

#include "data/DatabaseError.h"
#include "data/Schema.h"

#include <QFileInfo>

int runCreateDb(const QStringList& args, CliIo io)
{
    // No option takes a value here, so every "--" argument is dropped and exactly one file name
    // must remain.
    const QStringList files = positionalArguments(args, {});
    if (files.size() != 1) {
        io.err << "Aufruf: qxtool createdb DATEI\n";
        return ExitUsage;
    }
    const QString path = QFileInfo(files[0]).absoluteFilePath();
    // Refusing an existing path keeps createDatabaseFile away from any file already there.
    if (QFileInfo::exists(path)) {
        io.err << "Die Datei \"" << path << "\" existiert bereits.\n";
        return ExitFailure;
    }
    try {
        schema::createDatabaseFile(path);
    } catch (const DatabaseError& e) {
        io.err << "Die Datenbank konnte nicht angelegt werden: " << e.message() << "\n";
        return ExitFailure;
    }
    io.out << "Datenbank angelegt: " << path << "\n";
    return ExitOk;
}
