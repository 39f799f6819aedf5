/*
 * Runs the qxtool binary named by QXTOOL to its end and keeps its output. It also sets this
 * process's environment, which later runs inherit.
 */
#include "support/QxTool.h"

#include <QProcess>
#include <QTemporaryDir>

QxToolRun QxToolRun::run(const QStringList& args)
{
    QProcess process;
    process.start(qEnvironmentVariable("QXTOOL"), args);
    QxToolRun result;
    if (!process.waitForFinished(120000)) {
        result.err = "qxtool did not finish: " + process.errorString();
        return result;
    }
    // A crash reports -1, as does a run that did not finish within two minutes, since the default
    // is kept.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.outBytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.outBytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void quietQxToolEnvironment(const QTemporaryDir& runtimeDir)
{
    const QByteArray lsan = qgetenv("LSAN_OPTIONS");
    // Appends to any existing sanitizer options after a colon instead of replacing them.
    qputenv("LSAN_OPTIONS", lsan + (lsan.isEmpty() ? "" : ":") + "print_suppressions=0");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
}
