/*
 * Mounts a tmpfs of the given size over a fresh temporary folder and unmounts it when the object
 * is destroyed. fill and makeReadOnly then change that mount into the failure a test needs.
 */
#include "support/ScratchMount.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

ScratchMount::ScratchMount(const QByteArray& size)
{
    const QByteArray options = "size=" + size;
    // A failed mount leaves the object unmounted, with the text of errno as the reason. The
    // destructor then leaves the folder alone.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_why = QString("tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

ScratchMount::~ScratchMount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QStringList ScratchMount::entries() const
{
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool ScratchMount::fill()
{
    QFile filler(filePath(".filler"));
    // Unbuffered writes reach the file system at once, so each write's return shows whether its
    // space was there.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    // Single bytes take what a whole block no longer fits into.
    while (filler.write("x", 1) == 1) { }
    filler.close();
    return QStorageInfo(m_dir.path()).bytesAvailable() == 0;
}

bool ScratchMount::makeReadOnly()
{
    // Remounts the same mount read-only, keeping the files already written.
    return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
