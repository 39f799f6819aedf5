#include "data/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

bool commitWhole(QSaveFile& file)
{
    return file.flush() && file.commit();
}

QString writeFailure(const QFileDevice& file, qint64 bytes)
{
    // The system's text may be "Unknown error" when a buffered write failed, and is English in any
    // case; the disk's free space tells the commonest cause for sure.
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < bytes)
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei. (%1)").arg(file.errorString());
    return file.errorString();
}
