/*
 * Reads and writes the one-line gdspath.txt by making the database folder the working directory
 * and opening the file by its bare name. read() and write() each save the previous directory
 * through enterFolder() and put it back only on their success path; every early return leaves the
 * working directory in the database folder.
 */
#include "shell/GdsPathFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

GdsPathFile::GdsPathFile(QString databaseFolder)
    : m_folder(std::move(databaseFolder))
{ }

QString GdsPathFile::defaultFolder()
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/qxprotokoll/gds_db";
    // Created here: without it the file would land in whatever directory the program started in.
    QDir().mkpath(folder);
    return folder;
}

QString GdsPathFile::enterFolder() const
{
    const QString previous = QDir::currentPath();
    // The return value of setCurrent is ignored, so an unreachable folder silently means the file
    // in the current directory is used.
    QDir::setCurrent(m_folder); // stays where it is when the folder cannot be entered
    return previous;
}

GdsPathFile::Proposal GdsPathFile::read() const
{
    const QString previous = enterFolder();
    QFile file(FileName);
    const QFileInfo info(file);
    if (!info.exists() || !info.isReadable())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    // Only the first line counts; trailing CR and LF are chopped, so the "\r\n" that write()
    // appends never becomes part of the path.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    QDir::setCurrent(previous);
    return {QString::fromLocal8Bit(line), {}};
}

QString GdsPathFile::write(const QString& path) const
{
    const QString previous = enterFolder();
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    // Local 8-bit encoding, matching the decoding in read().
    const QByteArray bytes = path.toLocal8Bit() + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    file.close();
    QDir::setCurrent(previous);
    return {};
}
