#include "link/RecordExport.h"

#include "data/WholeFile.h"
#include "record/TesterRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace recordexport {
QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/qxprotokoll/Daten";
}

QString fileName(const TesterRecord& record)
{
    QString serial = record.instrument_serial();
    serial.replace(u'/', u'_');
    serial.replace(QStringLiteral(".."), QStringLiteral("__"));
    return serial + ".DAT";
}

Outcome write(const TesterRecord& record, const QString& folder)
{
    Outcome outcome;
    outcome.path = QDir(folder).filePath(fileName(record));
    const auto failed = [&](const QString& cause) {
        outcome.error = QString("Die Prüfdaten konnten nicht in die Datei \"%1\" geschrieben werden: %2")
                            .arg(QDir::toNativeSeparators(outcome.path), cause);
        return outcome;
    };
    if (!QDir().mkpath(folder))
        return failed("Der Ordner kann nicht angelegt werden.");
    QSaveFile file(outcome.path);
    if (!file.open(QIODevice::WriteOnly)) {
        const bool denied = file.error() == QFileDevice::PermissionsError || !QFileInfo(folder).isWritable();
        return failed(denied ? "Keine Schreibberechtigung im Ordner."
                             : "Die Datei kann nicht angelegt werden (" + file.errorString() + ").");
    }
    if (file.write(record.toBytes()) != TesterRecord::Size || !commitWhole(file))
        return failed("Die Datei kann nicht geschrieben werden (" + file.errorString() + ").");
    return outcome;
}
}
