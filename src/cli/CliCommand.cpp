/*
 * Helpers shared by the qxtool commands. They read option values and positional arguments from the
 * argument list, and they check files and PDF targets, writing German messages on err.
 * runOnDatabase opens a database through CliDatabase and DataModule, hands it to a command's work,
 * and turns a DatabaseError into ExitFailure.
 */
#include "cli/CliCommand.h"

#include "cli/CliDatabase.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "masterdata/OrderNumberEntry.h"
#include "reports/PdfTarget.h"

#include <QFileInfo>

QString optionValue(const QStringList& args, const QString& name)
{
    // Only the first occurrence of name counts; a name at the end with nothing after it gives an
    // empty string, so {"--db"} yields "".
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

std::optional<int> countOption(const QStringList& args, const QString& name, int fallback)
{
    // A missing option gives fallback; a value that is absent, not a number or negative gives
    // nullopt, so "--days 0" gives 0 and "--days -3" gives nothing.
    if (!args.contains(name))
        return fallback;
    bool ok = false;
    const int value = optionValue(args, name).toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

QStringList positionalArguments(const QStringList& args, const QStringList& optionsWithValue)
{
    QStringList result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The value after an option that takes one is skipped, so "--db x.fdb file" yields only
        // "file"; other arguments starting with "--" are dropped as flags.
        if (optionsWithValue.contains(args[i]))
            ++i;
        else if (!args[i].startsWith("--"))
            result << args[i];
    }
    return result;
}

bool isExistingFile(const QString& path, const QString& role, CliIo io)
{
    const QFileInfo info(path);
    // isFile follows symbolic links, so a link to a regular file is accepted.
    if (info.isFile())
        return true;
    io.err << role << " \"" << path << "\" ";
    if (!info.exists())
        io.err << "existiert nicht.\n";
    else if (info.isDir())
        io.err << "ist ein Ordner, keine Datei.\n";
    else
        io.err << "ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.\n";
    return false;
}

bool pdfTargetAccepted(const QString& target, const QString& databasePath, CliIo io)
{
    // An empty refusal from pdfTargetRefusal means the target is accepted.
    const QString refusal = pdfTargetRefusal(target, databasePath);
    if (!refusal.isEmpty())
        io.err << refusal << "\n";
    return refusal.isEmpty();
}

int runOnDatabase(const QString& path, CliIo io, const std::function<int(DataModule&)>& work)
{
    // CliDatabase has already reported any problem with the path on err, so only the exit code is
    // returned here.
    const CliDatabase database(path, DatabaseUse::Read, io);
    if (!database.usable())
        return ExitFailure;
    DataModule module;
    try {
        // The server account is set before activate opens the file; a DatabaseError thrown here or
        // inside work ends up in the catch.
        database.prepare(module.database);
        module.activate(database.fileToOpen());
        return work(module);
    } catch (const DatabaseError& e) {
        // The module's database is passed along so reportFailure can look for missing tables on a
        // connection that did open.
        database.reportFailure(e, module.database, QString("Die Datenbank \"%1\" ist nicht nutzbar").arg(path));
        return ExitFailure;
    }
}

std::optional<int> deviceOption(const QStringList& args)
{
    // A missing --pid gives 0, which check reads as "all devices"; a value of zero, a negative
    // value or a non-number gives nullopt.
    if (!args.contains("--pid"))
        return 0;
    bool ok = false;
    const int value = optionValue(args, "--pid").toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> orderNumberOption(const QStringList& args, CliIo io)
{
    const OrderNumberEntry order(optionValue(args, "--order"));
    // Only a too-long entry is refused here; every other verdict returns whatever orderNumber
    // gives.
    if (order.verdict() == OrderNumberEntry::Verdict::TooLong) {
        io.err << order.message() << "\n";
        return std::nullopt;
    }
    return order.orderNumber();
}
