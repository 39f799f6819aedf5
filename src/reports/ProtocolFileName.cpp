/*
 * Builds the name from the trimmed device ID and test index, each run of unsafe characters
 * becoming one underscore.
 */
#include "reports/ProtocolFileName.h"

#include <QRegularExpression>

QString protocolFileName(const QString& pid, int idPidInd)
{
    static const QRegularExpression unsafe(R"([\\/:*?"<>|\s\p{Cc}]+)");
    return QString("Protokoll_%1_%2.pdf").arg(pid.trimmed().replace(unsafe, "_")).arg(idPidInd);
}
