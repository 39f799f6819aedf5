#include "data/ServerLogin.h"

#include <QRegularExpression>

namespace {
// A host name or address of at least two characters, an optional "/port" or "/service", a colon
// and the database's path on the server.
const QRegularExpression& serverPattern()
{
    static const QRegularExpression pattern(
        R"(^([A-Za-z0-9][A-Za-z0-9_.\-]+|\[[0-9A-Fa-f:.]+\])(/[A-Za-z0-9_\-]+)?:(.+)$)");
    return pattern;
}
}

bool isServerPath(const QString& path)
{
    return serverPattern().match(path).hasMatch();
}

QString serverOf(const QString& path)
{
    const QRegularExpressionMatch match = serverPattern().match(path);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : QString();
}
