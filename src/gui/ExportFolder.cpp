/*
 * Keeps the export folder in QSettings: choose fills in the start folder, runs the chooser, then
 * remember stores where the user went.
 */
#include "gui/ExportFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("export/folder");
}

namespace exportfolder {

QString remembered()
{
    const QString folder = QSettings().value(kKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void remember(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // For a file, the folder that holds it is stored; the empty path from a cancelled dialog
    // stores nothing.
    QSettings().setValue(kKey, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

QString choose(QWidget* parent, Modal::FileRequest request, Chooser chooser)
{
    // A folder named by the caller wins over the remembered one.
    if (request.initialFolder.isEmpty())
        request.initialFolder = remembered();
    const QString chosen = chooser(parent, request);
    remember(chosen);
    return chosen;
}

}
