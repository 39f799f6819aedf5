#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTemporaryDir;

/// Keeps what the environment adds to qxtool's error output out of it, for tests that compare it:
/// a sanitizer build's leak summary, and Qt's warning about a missing runtime folder outside a
/// login session (runtimeDir stands in for it).
void quietQxToolEnvironment(const QTemporaryDir& runtimeDir);

/// One run of the qxtool program built with the tests (path from the QXTOOL environment variable).
struct QxToolRun
{
    int exitCode = -1;
    QString out; // UTF-8 decoded
    QByteArray outBytes;
    QString err;

    static QxToolRun run(const QStringList& args);
};
