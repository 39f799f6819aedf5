#include "data/fb/EngineFolder.h"

#include "data/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fb {

namespace {

const QString kSystemFolder = QStringLiteral(QX_FIREBIRD_ROOT);

void writeConfiguration(const QString& folder)
{
    QFile conf(folder + "/firebird.conf");
    const QByteArray wanted = "ServerMode = SuperClassic\n";
    if (!conf.open(QIODevice::ReadOnly) || conf.readAll() != wanted) {
        conf.close();
        if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
            conf.write(wanted);
    }
}

void linkTo(const QString& target, const QString& link)
{
    if (QFileInfo(link).symLinkTarget() == target || !QFileInfo::exists(target))
        return;
    QFile::remove(link);
    QFile::link(target, link);
}

// The engine does not take its character-set module through a symbolic link (it then loads the
// module but defines no character set), so the module is a copy, renewed when the installed
// one changes. Written through a temporary file: other programs may be starting at the same time.
void copyIfChanged(const QString& source, const QString& copy)
{
    const QFileInfo from(source);
    const QFileInfo to(copy);
    if (!from.exists() || (to.size() == from.size() && to.lastModified() == from.lastModified()))
        return;
    QFile in(source);
    QSaveFile out(copy);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return;
    out.write(in.readAll());
    if (!commitWhole(out))
        return;
    QFile written(copy);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
}

}

// Without the character sets the engine logs a failed load into the system's Firebird log at
// every attachment and refuses connection character sets such as WIN1252; without the message
// file its errors lose their texts.
void prepareEngineFolder(const QString& folder)
{
    // A link to the installed folder (an earlier set-up) would have the copy written over the
    // installed module itself.
    if (QFileInfo(folder + "/intl").isSymLink())
        QFile::remove(folder + "/intl");
    QDir().mkpath(folder + "/intl");
    writeConfiguration(folder);
    linkTo(kSystemFolder + "/firebird.msg", folder + "/firebird.msg");
    linkTo(kSystemFolder + "/intl/fbintl.conf", folder + "/intl/fbintl.conf");
    copyIfChanged(kSystemFolder + "/intl/libfbintl.so", folder + "/intl/libfbintl.so");
}

}
