/*
 * Implements "qxtool demo DATEI". It refuses a path that already exists, fills a new file through
 * demodatabase::create, and prints how many tests the file holds.
 */
#include "cli/CliCommand.h"

#include "data/DatabaseError.h"
#include "shell/DemoDatabase.h"

#include <QFileInfo>

int runDemo(const QStringList& args, CliIo io)
{
    const QStringList files = positionalArguments(args, {});
    if (files.size() != 1) {
        io.err << "Aufruf: qxtool demo DATEI\n";
        return ExitUsage;
    }
    // Unlike createdb, the path is used and printed as given, not made absolute.
    if (QFileInfo::exists(files[0])) {
        io.err << "Die Datei \"" << files[0] << "\" existiert bereits.\n";
        return ExitFailure;
    }
    try {
        // The count returned by create is printed as the number of tests ("Prüfungen") in the new
        // file.
        const qint64 records = demodatabase::create(files[0]);
        io.out << "Demo-Datenbank angelegt: " << files[0] << " (" << records << " Prüfungen)\n";
    } catch (const DatabaseError& e) {
        io.err << "Die Demo-Datenbank \"" << files[0] << "\" konnte nicht angelegt werden: " << e.message() << "\n";
        return ExitFailure;
    }
    return ExitOk;
}
