#pragma once

#include "import/ImportResult.h"

#include <QString>

class DataModule;
class ImportUi;
class RecordEditors;

/// Reads a tester data file into the database: the user picks the file in the remembered
/// folder, the folder is remembered anew, and every record of a format-5 file is stored as a
/// test. Nothing is committed here. A DatabaseError ends the run and
/// reaches the caller; records stored before it stay.
class ImportRun
{
public:
    ImportRun(DataModule& data, RecordEditors& editors, ImportUi& ui);

    ImportResult run();

    static QString importedMessage(qint64 records); // "Es wurden 4  Datensätze importiert"
    static const QString noDataMessage;             // "Keine Daten vorhanden!"
    static const QString notStoredMessage;          // "Keine Daten gespeichert!"
    static const QString noWholeRecordMessage;
    static const QString readFailedMessage;

private:
    QString rememberedFolder();
    void rememberFolder(const QString& folder);

    DataModule& m_data;
    RecordEditors& m_editors;
    ImportUi& m_ui;
};
