#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

class DataModule;

/// Exit codes of qxtool.
enum ExitCode { ExitOk = 0, ExitUsage = 1, ExitFailure = 2, ExitUnsupported = 3, ExitSealFindings = 6 };

/// Output streams of a qxtool run (UTF-8).
struct CliIo
{
    QTextStream& out;
    QTextStream& err;
};

/// The value after `--name` in args, or empty.
QString optionValue(const QStringList& args, const QString& name);
/// True when path is a regular file; otherwise says on err, after role ("Die Datei"), why not:
/// missing, a folder, or a pipe or device.
bool isExistingFile(const QString& path, const QString& role, CliIo io);
/// True when a PDF may be written to target while the database at databasePath is open;
/// otherwise says why not on err.
bool pdfTargetAccepted(const QString& target, const QString& databasePath, CliIo io);
/// Runs work on a data module activated on the database file at path (a read-only file through a
/// copy, so work must not store anything lasting) and returns work's exit code. A missing file or a
/// DatabaseError is reported on err: ExitFailure.
int runOnDatabase(const QString& path, CliIo io, const std::function<int(DataModule&)>& work);
/// The whole number of zero or more after `--name`; fallback when the option is missing,
/// nothing when the value is no such number.
std::optional<int> countOption(const QStringList& args, const QString& name, int fallback);
/// The order number given with `--order` (empty without it), checked before anything is read so
/// that a refused entry changes nothing; nothing, with the reason on err, when it is too long.
std::optional<QString> orderNumberOption(const QStringList& args, CliIo io);
/// The ID_PID after `--pid`: 0 when the option is missing, nothing when the value is no whole
/// number above 0.
std::optional<int> deviceOption(const QStringList& args);
/// Arguments that are neither options nor option values.
QStringList positionalArguments(const QStringList& args, const QStringList& optionsWithValue);

int runCheck(const QStringList& args, CliIo io);
int runHistory(const QStringList& args, CliIo io);
int runCreateDb(const QStringList& args, CliIo io);
int runDevices(const QStringList& args, CliIo io);
int runDue(const QStringList& args, CliIo io);
int runDemo(const QStringList& args, CliIo io);
int runImport(const QStringList& args, CliIo io);
int runProtocol(const QStringList& args, CliIo io);
int runProtocols(const QStringList& args, CliIo io);
int runSummary(const QStringList& args, CliIo io);
int runLabels(const QStringList& args, CliIo io);
int runRemote(const QStringList& args, CliIo io);
int runVerify(const QStringList& args, CliIo io);
int runBackup(const QStringList& args, CliIo io);
int runRestore(const QStringList& args, CliIo io);
