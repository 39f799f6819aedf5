/*
 * Entry point of qxtool: it installs the stop signals and creates a core application, or a GUI
 * application when a PDF is written. It then dispatches the first argument to a run function from
 * a static command table. Before a command runs, --version, --help, an unknown command, a
 * per-command help request and a CommandSyntax fault are each handled with their own exit code.
 * The command's exit code is returned; any exception escaping it is reported on the error output
 * and becomes ExitFailure.
 */
#include "cli/CliCommand.h"
#include "cli/CommandSyntax.h"
#include "cli/StopSignals.h"
#include "data/DatabaseError.h"
#include "shell/CoreEnvironment.h"
#include "shell/ProgramVersion.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {
// Each command's call and what it does: `qxtool` alone lists them all, `qxtool BEFEHL --help`
// shows one.
struct CommandUsage
{
    const char* command;
    const char* text; // without the program name; further lines indented
};
// The order here is the order of the overview; every name in the command table has an entry.
const CommandUsage kUsage[] = {
    {"createdb", "createdb DATEI          neue, leere Datenbank anlegen\n"},
    {"devices", "devices --db DATEI [--csv]  Geräteliste ausgeben (--csv: als CSV-Tabelle)\n"},
    {"due", "due --db DATEI [--days TAGE]  fällige Prüfungen, nicht bestandene und überfällige zuerst\n"},
    {"check",
     "check --db DATEI [--pid ID_PID]  gespeicherte Messwerte gegen Grenzwerte und Norm prüfen\n"
     "                          (Rückgabe 7: Auffälligkeiten gefunden)\n"},
    {"history", "history --db DATEI --pid ID_PID  Messwerte aller Prüfungen eines Geräts als CSV\n"},
    {"demo", "demo DATEI              Demo-Datenbank mit Beispielprüfungen anlegen\n"},
    {"import", "import --db DATEI DAT   Prüfdaten einlesen\n"},
    {"protocol",
     "protocol --db DATEI --pid ID_PID --test ID_PIDIND [--order TEXT] [--pdf AUSGABE.pdf]\n"
     "                          Protokollzeilen ausgeben, als PDF schreiben\n"},
    {"protocols",
     "protocols --db DATEI --out ORDNER [--one-file] [--due TAGE] [--order TEXT]\n"
     "                          Protokoll der letzten Prüfung jedes Geräts als PDF\n"},
    {"summary", "summary --db DATEI --pdf AUSGABE.pdf  Übersicht Protokolle als PDF\n"},
    {"labels",
     "labels --db DATEI --out AUSGABE.pdf [--layout a4|rolle] [--due TAGE] [--pid ID_PID]\n"
     "                          Prüfetiketten mit QR-Code als PDF\n"},
    {"remote",
     "remote --db DATEI --port SCHNITTSTELLE --device ID_PID [--inspector KURZNAME] [--store]\n"
     "         [--export ORDNER]  Prüfung am Tester starten, verfolgen, speichern\n"},
    {"verify", "verify --db DATEI       Prüfsiegel aller Prüfungen nachrechnen (Exit 6: Befunde)\n"},
    {"backup", "backup --db DATEI --out SICHERUNG.fbk  Datensicherung schreiben\n"},
    {"restore", "restore SICHERUNG.fbk NEU.fdb  Datensicherung in eine neue Datei zurückspielen\n"},
};

void printUsage(QTextStream& stream)
{
    stream << "Aufruf: qxtool BEFEHL ...\n";
    for (const CommandUsage& usage : kUsage)
        stream << "  " << usage.text;
    stream << "  BEFEHL --help           Aufruf eines Befehls\n"
              "  --help                  diese Übersicht\n"
              "  --version               Versionsnummer\n";
}

// An unknown name prints nothing; main calls this only with a name found in the command table.
void printUsage(QTextStream& stream, const QString& command)
{
    for (const CommandUsage& usage : kUsage)
        if (command == QLatin1String(usage.command))
            stream << "Aufruf: qxtool " << usage.text;
}

bool asksForHelp(const QStringList& args)
{
    // Matches -h or --help anywhere among the arguments, so "qxtool due --days --help" shows help
    // instead of running.
    return args.contains("--help") || args.contains("-h");
}

// Writing a PDF needs fonts, and fonts need a GUI application (without a window); other runs
// stay without one.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[])
{
    // Decided on the raw argv before Qt exists: protocols and labels always write PDFs, and any
    // --pdf argument counts. An unset or empty QT_QPA_PLATFORM becomes offscreen so no display is
    // needed, while a value the caller set is kept.
    const bool writesPdf = (argc > 1 && (qstrcmp(argv[1], "protocols") == 0 || qstrcmp(argv[1], "labels") == 0))
        || std::any_of(argv + 1, argv + argc, [](const char* arg) { return qstrcmp(arg, "--pdf") == 0; });
    if (!writesPdf)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

struct Command
{
    std::function<int(const QStringList&, CliIo)> run;
    CommandSyntax syntax;
    // The exit code of a syntax fault; only remote overrides it.
    int usageExitCode = ExitUsage;
};

const std::map<QString, Command>& commands()
{
    // Built once on first use and shared by every later call.
    static const std::map<QString, Command> table = {
        {"createdb", {runCreateDb, {{}, {}, 1}}},
        {"devices", {runDevices, {{"--db"}, {"--csv"}}}},
        {"due", {runDue, {{"--db", "--days"}, {}}}},
        {"check", {runCheck, {{"--db", "--pid"}, {}}}},
        {"history", {runHistory, {{"--db", "--pid"}, {}}}},
        {"demo", {runDemo, {{}, {}, 1}}},
        {"import", {runImport, {{"--db"}, {}, 1}}},
        {"protocol", {runProtocol, {{"--db", "--pid", "--test", "--order", "--pdf"}, {}}}},
        {"protocols", {runProtocols, {{"--db", "--out", "--due", "--order"}, {"--one-file"}}}},
        {"summary", {runSummary, {{"--db", "--pdf"}, {}}}},
        {"labels", {runLabels, {{"--db", "--out", "--layout", "--due", "--pid"}, {}}}},
        // A remote run's exit codes above 2 say how the test ended; a wrong call is a failure.
        {"remote", {runRemote, {{"--db", "--port", "--device", "--inspector", "--export"}, {"--store"}}, ExitFailure}},
        {"verify", {runVerify, {{"--db"}, {}}}},
        {"backup", {runBackup, {{"--db", "--out"}, {}}}},
        {"restore", {runRestore, {{}, {}, 2}}},
    };
    return table;
}
}

int main(int argc, char* argv[])
{
    const StopSignals stopSignals;
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    prepareCoreEnvironment();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CliIo io{out, err};

    // The program name is dropped; --version and a lone --help are recognized only as the sole
    // argument.
    QStringList args = app->arguments().mid(1);
    if (args == QStringList{"--version"}) {
        out << "qxtool " << programVersion() << "\n";
        return ExitOk;
    }
    if (args.size() == 1 && asksForHelp(args)) {
        printUsage(out);
        return ExitOk;
    }
    // An empty call or an unknown first word prints the full overview on the error output and
    // returns ExitUsage.
    if (args.isEmpty() || !commands().contains(args.first())) {
        printUsage(err);
        return ExitUsage;
    }
    // The command name is removed, so the syntax check and the run function see only the command's
    // own arguments.
    const QString command = args.takeFirst();
    const Command& chosen = commands().at(command);
    // A help request anywhere after the command wins over the syntax check and prints only that
    // command's line.
    if (asksForHelp(args)) {
        printUsage(out, command);
        return ExitOk;
    }
    if (const QString fault = chosen.syntax.fault(args); !fault.isEmpty()) {
        err << fault << "\n";
        printUsage(err, command);
        return chosen.usageExitCode;
    }
    // A failure no command expected still ends the run with a sentence and the failure code,
    // never with an abort that leaves files half written.
    try {
        return chosen.run(args, io);
    } catch (const DatabaseError& e) {
        // DatabaseError is caught before std::exception so that its own message() text is printed.
        err << "Der Befehl " << command << " ist an einem Fehler der Datenbank gescheitert: " << e.message() << "\n";
    } catch (const std::exception& e) {
        err << "Der Befehl " << command
            << " ist an einem unerwarteten Fehler gescheitert: " << QString::fromLocal8Bit(e.what()) << "\n";
    } catch (...) {
        err << "Der Befehl " << command << " ist an einem unbekannten Fehler gescheitert.\n";
    }
    return ExitFailure;
}
