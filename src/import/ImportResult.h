#pragma once

#include "record/DataFormat.h"

#include <QString>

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
    /// Records processed, including those whose storing failed.
    qint64 processedRecords = 0;
    qint64 notStoredRecords = 0;
    /// Records left out because the user did not complete a row they needed.
    qint64 failedRecords = 0;
    QString fileError;
};
