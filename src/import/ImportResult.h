#pragma once

#include "record/DataFormat.h"

#include <QString>
#include <QStringList>

/// How an import run ended.
struct ImportResult
{
    enum class Outcome {
        Cancelled,     ///< no file chosen; nothing changed
        NotOpened,     ///< the file could not be opened (fileError says why)
        Empty,         ///< "Keine Daten vorhanden!"
        NoWholeRecord, ///< shorter than one record of its format; nothing stored
        NotImportable, ///< a recognised format other than 5; nothing stored
        ReadFailed,    ///< reading a record failed; records before it stay stored
        FileChanged,   ///< the file changed its size while it was read; records before stay stored
        Busy,          ///< another import held the database until the run gave up; nothing stored
        Stopped,       ///< the user stopped after a record that was not stored; records before stay
        Imported,      ///< every record processed
    };

    Outcome outcome = Outcome::Cancelled;
    QString path;
    DataFormat format;
    qint64 announcedRecords = 0;
    /// Records processed: stored, already stored or skipped.
    qint64 processedRecords = 0;
    /// Records stored as new tests.
    qint64 storedRecords = 0;
    /// Records whose device already held a test of the same date and bytes; not stored again.
    qint64 alreadyStoredRecords = 0;
    /// Records left out because the user did not complete a row they needed.
    qint64 failedRecords = 0;
    /// Stored records whose customer number was longer than the database keeps, each named as
    /// "Datensatz 3 (Geräte-ID „A17“, Kundennummer „…“)".
    QStringList cutCustomerNumbers;
    QString fileError;
};
