// qxtool's outputs of every device on 100,000 devices / 300,000 tests, each in a process of its
// own under /usr/bin/time: the peak memory shows whether they stream or hold every row.
#include "BenchCommand.h"
#include "BenchDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <optional>

namespace {
struct Peak
{
    double megabytes = 0;
    double seconds = 0;
};

// GNU time writes its `-f` line to stderr, with %M as peak resident memory in KB and %e as elapsed
// seconds; qxtool's stdout is discarded. A line like "QXPEAK 51200 3.2" yields 50 MB and 3.2 s. A
// missing marker line or a nonzero exit gives nullopt.
std::optional<Peak> measure(const QString& qxtool, const QStringList& args)
{
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.start("/usr/bin/time", QStringList{"-f", "QXPEAK %M %e", qxtool} + args);
    run.waitForFinished(-1);
    const QStringList lines = QString::fromUtf8(run.readAllStandardError()).split(u'\n');
    for (const QString& line : lines) {
        if (line.startsWith("QXPEAK ") && run.exitCode() == 0) {
            const QStringList figures = line.split(u' ');
            return Peak{figures.value(1).toDouble() / 1024, figures.value(2).toDouble()};
        }
    }
    return std::nullopt;
}
}

int runOutputsBench(const QStringList& args)
{
    QTextStream out(stdout);
    const QString folder = benchFolder(args);
    // Default sizes, so the same file as the other benches is reused or built.
    const QString base = benchDatabase(folder, BenchSizes{});
    const QString database = QDir(folder).filePath("outputs.fdb");
    QFile::remove(database);
    QFile::copy(base, database);
    // The copy gets owner read and write permission so that qxtool can open it.
    QFile(database).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // qxtool is looked up one directory above this executable.
    const QString qxtool = QDir(QCoreApplication::applicationDirPath()).filePath("../qxtool");
    const QString pdf = QDir(folder).filePath("outputs-uebersicht.pdf");
    QFile::remove(pdf);
    const QList<QStringList> commands = {{"devices", "--db", database},
                                         {"due", "--db", database},
                                         {"devices", "--db", database, "--csv"},
                                         {"summary", "--db", database, "--pdf", pdf}};
    bool measured = true;
    out << "qxtool auf 100000 Geräten / 300000 Prüfungen (Ziel je ≤ 100 MB, summary ≤ 8 s):\n";
    for (const QStringList& command : commands) {
        const std::optional<Peak> peak = measure(qxtool, command);
        out << "  " << command.first() << (command.contains("--csv") ? " --csv" : "") << ": ";
        if (peak)
            out << qRound(peak->megabytes) << " MB, " << peak->seconds << " s\n";
        else
            out << "fehlgeschlagen\n";
        out.flush();
        // A failure does not stop the loop; every command runs, and any failure makes the exit
        // status 1.
        measured = measured && peak.has_value();
    }
    QFile::remove(database);
    return measured ? 0 : 1;
}
