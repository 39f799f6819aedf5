/*
 * Decides whether a PDF may be written over a path: a missing path is accepted, and an existing
 * one is checked in turn against the open database, folders, other non-regular entries and finally
 * its first bytes. The first refusal found is returned.
 */
#include "reports/PdfTarget.h"

#include <QFile>
#include <QFileInfo>

QString pdfTargetRefusal(const QString& target, const QString& databasePath)
{
    const QFileInfo info(target);
    if (!info.exists())
        return {};
    // Canonical paths let the same file, reached through a link or a relative name, still match
    // the database.
    if (info.canonicalFilePath() == QFileInfo(databasePath).canonicalFilePath())
        return QString("Die Ausgabedatei \"%1\" ist die geöffnete Datenbank; sie wird nicht überschrieben.")
            .arg(target);
    if (info.isDir())
        return QString("Die Ausgabedatei \"%1\" ist ein Ordner.").arg(target);
    if (!info.isFile())
        return QString("Die Ausgabedatei \"%1\" ist keine gewöhnliche Datei; sie wird nicht überschrieben.")
            .arg(target);
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly))
        return QString("Die Ausgabedatei \"%1\" kann nicht gelesen werden: %2").arg(target, file.errorString());
    const QByteArray head = file.read(5);
    // An empty file gives an empty head and is accepted, while a non-empty file shorter than five
    // bytes never equals the header and is refused.
    if (!head.isEmpty() && head != "%PDF-")
        return QString("Die Datei \"%1\" ist keine PDF-Datei; sie wird nicht überschrieben.").arg(target);
    return {};
}
