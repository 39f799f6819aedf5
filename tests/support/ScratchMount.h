#pragma once

#include <QString>
#include <QTemporaryDir>

/// A small tmpfs mounted on a temporary folder while a test runs, for a full disk or a read-only
/// file system; it needs root. Unmounted at the end.
class ScratchMount
{
public:
    explicit ScratchMount(const QByteArray& size = "256k");
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    /// False when this machine does not allow the mount (not root, no tmpfs); why says why.
    bool isMounted() const { return m_mounted; }
    const QString& why() const { return m_why; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    /// Names of the files in it.
    QStringList entries() const;

    /// Takes the remaining space, so that the next write fails with "no space left".
    bool fill();
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
