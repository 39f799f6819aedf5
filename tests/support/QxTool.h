#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// One run of the qxtool program built with the tests (path from the QXTOOL environment variable).
struct QxToolRun
{
    int exitCode = -1;
    QString out; // UTF-8 decoded
    QByteArray outBytes;
    QString err;

    static QxToolRun run(const QStringList& args);
};
