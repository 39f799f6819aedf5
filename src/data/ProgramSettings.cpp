#include "data/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kName = QStringLiteral("qxprotokoll");
}

// An organisation without an application name: QSettings then uses the file <organisation>.conf
// directly in the configuration folder.
ProgramSettings::ProgramSettings()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope, kName)
{ }

QString ProgramSettings::filePath()
{
    return ProgramSettings().fileName();
}

void ProgramSettings::moveEarlierFile()
{
    const QString current = filePath();
    const QString folder = QFileInfo(current).path();
    const QString earlierFolder = folder + "/Unknown Organization";
    const QString earlier = earlierFolder + "/" + kName + ".conf";
    if (!QFileInfo::exists(earlier) || QFileInfo::exists(current))
        return;
    QDir().mkpath(folder);
    // A rename keeps the file whole; only a copy that succeeded lets the earlier file go.
    if (!QFile::rename(earlier, current) && QFile::copy(earlier, current))
        QFile::remove(earlier);
    QDir().rmdir(earlierFolder); // only when nothing else lives there
}
