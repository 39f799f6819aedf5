#pragma once

#include "import/ImportResult.h"

#include <QString>

class DataModule;
class ImportUi;
class QFile;
class RecordEditors;
class RecordStore;

/// Reads a tester data file into the database: the user picks the file in the remembered
/// folder, the folder is remembered anew, and every record of a format-5 file is stored as a
/// test, each whole or not at all. Nothing is committed here. One import at a time writes to a
/// database: a run that finds another one at work waits for its commit (saying so) and gives up,
/// with nothing stored, when that takes too long. A DatabaseError ends the run and reaches the
/// caller; records stored before it stay.
class ImportRun
{
public:
    ImportRun(DataModule& data, RecordEditors& editors, ImportUi& ui);

    ImportResult run();
    /// How long to wait for another import before giving up.
    void setLockWait(int milliseconds) { m_lockWaitMs = milliseconds; }

    static QString importedMessage(qint64 records); // "Es wurden 4  Datensätze importiert"
    static QString notReadMessage(int formatCode);
    static QString failedRecordMessage(qint64 number, const QString& pid, const QString& missing);
    static const QString noDataMessage;    // "Keine Daten vorhanden!"
    static const QString notStoredMessage; // "Keine Daten gespeichert!"
    static const QString noWholeRecordMessage;
    static const QString readFailedMessage;
    static const QString fileChangedMessage;
    static const QString waitingMessage;
    static const QString busyMessage;

private:
    bool takeDatabase(const QString& folder);
    void storeRecords(QFile& file, qint64 size, ImportResult& result);
    void rereadWrittenDataSets();

    DataModule& m_data;
    RecordEditors& m_editors;
    ImportUi& m_ui;
    int m_lockWaitMs = 5 * 60 * 1000;
};
