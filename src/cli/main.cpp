#include "cli/CliCommand.h"
#include "shell/CoreEnvironment.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <map>

namespace {
void printUsage(QTextStream& err)
{
    err << "Aufruf: qxtool BEFEHL ...\n"
           "  createdb DATEI          neue, leere Datenbank anlegen\n"
           "  devices --db DATEI      Geräteliste ausgeben\n";
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    prepareCoreEnvironment();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CliIo io{out, err};

    const std::map<QString, std::function<int(const QStringList&, CliIo)>> commands = {
        {"createdb", runCreateDb},
        {"devices", runDevices},
    };
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || !commands.contains(args.first())) {
        printUsage(err);
        return ExitUsage;
    }
    const QString command = args.takeFirst();
    return commands.at(command)(args, io);
}
