/*
 * Exports one tester record to "<serial>.DAT" in a folder. write takes the name from fileName and
 * checks any file already there with holdsRecordsLike. A file holding a whole number of records of
 * the same detected format gets the new record appended after its content. Any other file keeps
 * its name, and the record goes under the first free name from freeName. The bytes go through
 * QSaveFile and commitWhole, so the target is replaced whole or not at all. Outcome carries the
 * path, what was done, the record count or a German error, and description turns it into text for
 * the user.
 */
#include "link/RecordExport.h"

#include "data/WholeFile.h"
#include "record/DataFormat.h"
#include "record/TesterRecord.h"

#include <QDir>
#include <QFile>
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
    // '/' is replaced first, then "..": the serial "A/../B" becomes "A_.._B" and then "A____B",
    // giving "A____B.DAT".
    serial.replace(u'/', u'_');
    serial.replace(QStringLiteral(".."), QStringLiteral("__"));
    return serial + ".DAT";
}

namespace {
/// A data file is a plain sequence of records: a whole number of them, the first of the
/// record's own format.
bool holdsRecordsLike(const QString& path, const QByteArray& record, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    // An unreadable file, an empty one, or one whose size is not a multiple of a record is not
    // appended to; write then uses another name.
    if (file.error() != QFileDevice::NoError || content.isEmpty() || content.size() % TesterRecord::Size != 0)
        return false;
    // Only the first record's format is compared with the new record's.
    return detectDataFormat(content.first(TesterRecord::Size)) == detectDataFormat(record);
}

QString freeName(const QDir& folder, const QString& taken)
{
    const QFileInfo name(taken);
    const QString suffix = name.suffix().isEmpty() ? QString() : "." + name.suffix();
    // Numbering starts at 2: with "X.DAT" and "X_2.DAT" taken, the record goes to "X_3.DAT". A
    // name without a suffix gets none added.
    for (int n = 2;; ++n) {
        const QString candidate = folder.filePath(QString("%1_%2%3").arg(name.completeBaseName()).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}
}

QString Outcome::description() const
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (kind) {
    case Kind::Appended:
        return QString("An die vorhandene Datei %1 angehängt (jetzt %2 Datensätze).").arg(shown).arg(records);
    case Kind::Renamed:
        return QString("Geschrieben: %1 (die vorhandene Datei %2 ist keine Prüfdatendatei dieses Formats und bleibt "
                       "unverändert).")
            .arg(shown, QDir::toNativeSeparators(occupiedPath));
    case Kind::Created:
        // Created uses the plain text after the switch.
        break;
    }
    return "Geschrieben: " + shown;
}

Outcome write(const TesterRecord& record, const QString& folder)
{
    Outcome outcome;
    const QDir dir(folder);
    outcome.path = dir.filePath(fileName(record));
    // Fills in the German error and returns the outcome with the path and kind set so far.
    const auto failed = [&](const QString& cause) {
        outcome.error = QString("Die Prüfdaten konnten nicht in die Datei \"%1\" geschrieben werden: %2")
                            .arg(QDir::toNativeSeparators(outcome.path), cause);
        return outcome;
    };
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return failed("Der Ordner kann nicht angelegt werden.");
    QByteArray content = record.toBytes();
    if (QFileInfo::exists(outcome.path)) {
        QByteArray earlier;
        if (holdsRecordsLike(outcome.path, content, earlier)) {
            outcome.kind = Outcome::Kind::Appended;
            // Earlier records come first, so the new one is last; with 3 earlier records, records
            // becomes 4.
            content.prepend(earlier);
            outcome.records = content.size() / TesterRecord::Size;
        } else {
            outcome.kind = Outcome::Kind::Renamed;
            outcome.occupiedPath = outcome.path;
            // occupiedPath keeps the original name for description; path becomes the free one.
            outcome.path = freeName(dir, outcome.path);
        }
    }
    QSaveFile file(outcome.path);
    if (!file.open(QIODevice::WriteOnly)) {
        // A missing write permission is reported as such even when Qt gives another error code.
        const bool denied = file.error() == QFileDevice::PermissionsError || !QFileInfo(folder).isWritable();
        return failed(denied ? "Keine Schreibberechtigung im Ordner."
                             : "Die Datei kann nicht angelegt werden (" + file.errorString() + ").");
    }
    // A short write or a failed commit fails the export; a QSaveFile left uncommitted discards its
    // temporary file, so an existing file stays unchanged.
    if (file.write(content) != content.size() || !commitWhole(file))
        return failed("Die Datei kann nicht geschrieben werden (" + file.errorString() + ").");
    return outcome;
}
}
