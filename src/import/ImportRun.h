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
/// test, each whole or not at all; a test the device already holds is not stored again. The run
/// commits as it ends, before its closing message. One import at a time writes to a
/// database: a run that finds another one at work waits for its commit (saying so) and gives up,
/// with nothing stored, when that takes too long. A DatabaseError ends the run and reaches the
/// caller; records stored before it stay, committed.
class ImportRun
{
public:
    ImportRun(DataModule& data, RecordEditors& editors, ImportUi& ui);

    ImportResult run();
    /// How long to wait for another import before giving up.
    void setLockWait(int milliseconds) { m_lockWaitMs = milliseconds; }
    /// Leaves the run's work uncommitted, for a caller that undoes it itself (a scratch database
    /// rolled back to a savepoint after each input).
    void leaveUncommitted() { m_commits = false; }

    /// "Es wurden 4  Datensätze importiert", then ", 2 bereits vorhanden" and ", 1 übersprungen"
    /// where there were such records.
    static QString importedMessage(qint64 records, qint64 alreadyStored = 0, qint64 skipped = 0);
    /// Names the records whose customer number was cut to the database's width.
    static QString cutCustomerNumbersMessage(const QStringList& records, int width);
    static QString notReadMessage(int formatCode);
    static QString failedRecordMessage(qint64 number, const QString& pid, const QString& missing);
    static const QString noDataMessage; // "Keine Daten vorhanden!"
    static const QString noWholeRecordMessage;
    static const QString readFailedMessage;
    static const QString fileChangedMessage;
    static const QString waitingMessage;
    static const QString busyMessage;

private:
    bool takeDatabase(const QString& folder);
    void readFile(ImportResult& result, bool& storing);
    void endRun(bool storing);
    void report(const ImportResult& result);
    QString finalMessageOf(const ImportResult& result);
    void storeRecords(QFile& file, qint64 size, ImportResult& result);
    void rereadWrittenDataSets();

    DataModule& m_data;
    RecordEditors& m_editors;
    ImportUi& m_ui;
    int m_lockWaitMs = 5 * 60 * 1000;
    bool m_commits = true;
};
