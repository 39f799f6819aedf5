#include "cli/CliCommand.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"

#include <QFileInfo>

QString optionValue(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

QStringList positionalArguments(const QStringList& args, const QStringList& optionsWithValue)
{
    QStringList result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (optionsWithValue.contains(args[i]))
            ++i;
        else if (!args[i].startsWith("--"))
            result << args[i];
    }
    return result;
}

bool databaseExists(const QString& path, CliIo io)
{
    if (QFileInfo::exists(path))
        return true;
    io.err << "Die Datenbank \"" << path << "\" existiert nicht.\n";
    return false;
}

int runOnDatabase(const QString& path, CliIo io, const std::function<int(DataModule&)>& work)
{
    if (!databaseExists(path, io))
        return ExitFailure;
    try {
        DataModule module;
        module.activate(path);
        return work(module);
    } catch (const DatabaseError& e) {
        io.err << "Die Datenbank \"" << path << "\" ist nicht nutzbar: " << e.message() << "\n";
        return ExitFailure;
    }
}
