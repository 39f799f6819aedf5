#include "import/ImportRun.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/KeySequence.h"
#include "import/ImportFolder.h"
#include "import/ImportUi.h"
#include "import/RecordStore.h"
#include "masterdata/RecordCreation.h"
#include "record/TesterRecordReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

const QString ImportRun::noDataMessage = QStringLiteral("Keine Daten vorhanden!");
const QString ImportRun::notStoredMessage = QStringLiteral("Keine Daten gespeichert!");
const QString ImportRun::noWholeRecordMessage = QStringLiteral("Die Datei enthält keinen vollständigen Datensatz!");
const QString ImportRun::readFailedMessage = QStringLiteral("Die Datei konnte nicht gelesen werden!");
const QString ImportRun::fileChangedMessage
    = QStringLiteral("Die Datei hat während des Einlesens ihre Größe geändert; der Import wurde beendet. "
                     "Die Datensätze davor sind gespeichert.");
const QString ImportRun::waitingMessage
    = QStringLiteral("Ein anderer Import schreibt gerade in diese Datenbank. Dieser Import beginnt, sobald er "
                     "fertig ist.");
const QString ImportRun::busyMessage
    = QStringLiteral("Ein anderer Import schreibt gerade in diese Datenbank; es wurden keine Daten gespeichert. "
                     "Bitte lesen Sie die Datei später noch einmal ein.");

namespace {
constexpr int kRetryMs = 250;
}

ImportRun::ImportRun(DataModule& data, RecordEditors& editors, ImportUi& ui)
    : m_data(data)
    , m_editors(editors)
    , m_ui(ui)
{ }

QString ImportRun::importedMessage(qint64 records)
{
    return QStringLiteral("Es wurden %1  Datensätze importiert").arg(records);
}

QString ImportRun::notReadMessage(int formatCode)
{
    return QStringLiteral("Dateien im Format %1 werden nicht gelesen; es wurden keine Daten gespeichert.")
        .arg(formatCode);
}

QString ImportRun::failedRecordMessage(qint64 number, const QString& pid, const QString& missing)
{
    return QStringLiteral("Datensatz %1 (Geräte-ID „%2“) wurde nicht gespeichert: %3 fehlt, sein Fenster wurde "
                          "ohne Übernehmen geschlossen. Die Datensätze davor bleiben gespeichert.\n\n"
                          "Mit dem nächsten Datensatz weitermachen?")
        .arg(number)
        .arg(pid, missing);
}

ImportResult ImportRun::run()
{
    ImportResult result;
    result.path = m_ui.chooseFile(ImportFolder(m_data.database).remembered());
    if (result.path.isEmpty())
        return result;
    // Remembered before the file is read, so a failing file still opens the dialog there.
    if (!takeDatabase(QFileInfo(result.path).path())) {
        m_ui.progressFinished();
        m_ui.errorMessage(busyMessage);
        result.outcome = ImportResult::Outcome::Busy;
        return result;
    }

    QFile file(result.path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = ImportResult::Outcome::NotOpened;
        result.fileError = file.errorString();
        return result;
    }
    const qint64 size = file.size();
    if (size == 0) {
        m_ui.errorMessage(noDataMessage);
        result.outcome = ImportResult::Outcome::Empty;
        return result;
    }
    result.format = detectDataFormat(file.peek(TesterRecord::Size));
    result.announcedRecords = AnnouncedRecordCount(size, result.format);
    if (!result.format.isImportable()) {
        m_ui.progressStarted(result.announcedRecords);
        m_ui.progressNote(notReadMessage(result.format.code));
        result.outcome = ImportResult::Outcome::NotImportable;
        return result;
    }
    // Such a file holds at most a fragment of a record: nothing worth storing, and no count to
    // measure progress by.
    if (result.announcedRecords == 0) {
        m_ui.errorMessage(noWholeRecordMessage);
        result.outcome = ImportResult::Outcome::NoWholeRecord;
        return result;
    }

    m_ui.progressStarted(result.announcedRecords);
    try {
        storeRecords(file, size, result);
    } catch (...) {
        m_ui.progressFinished();
        try {
            rereadWrittenDataSets();
        } catch (const DatabaseError&) {
            // The error that ended the run is the one to report.
        }
        throw;
    }
    m_ui.progressFinished();
    rereadWrittenDataSets();
    if (result.outcome == ImportResult::Outcome::Imported)
        m_ui.finalMessage(importedMessage(result.processedRecords));
    else if (result.outcome == ImportResult::Outcome::FileChanged)
        m_ui.errorMessage(fileChangedMessage);
    else if (result.outcome == ImportResult::Outcome::ReadFailed)
        m_ui.errorMessage(readFailedMessage);
    return result;
}

bool ImportRun::takeDatabase(const QString& folder)
{
    ImportFolder importFolder(m_data.database);
    QElapsedTimer waiting;
    waiting.start();
    bool waited = false;
    while (!importFolder.tryRemember(folder)) {
        if (waiting.elapsed() >= m_lockWaitMs)
            return false;
        if (!waited)
            m_ui.progressNote(waitingMessage);
        waited = true;
        if (!m_ui.pause(kRetryMs))
            return false;
    }
    if (waited)
        m_ui.progressFinished();
    // What was read before this import held the database may miss what another import committed
    // meanwhile: keys and the master data are read afresh.
    m_data.database.keys().forget();
    for (DataSet* dataSet : {&m_data.customers, &m_data.deviceTypes, &m_data.inspectors, &m_data.importFolder}) {
        if (dataSet->isOpen() && dataSet->state() == DataSet::State::Browse)
            dataSet->refresh();
    }
    return true;
}

void ImportRun::storeRecords(QFile& file, qint64 size, ImportResult& result)
{
    RecordStore store(m_data, m_editors);
    // The last record may be cut off; its missing bytes read as 0xFF.
    qint64 index = 0;
    for (qint64 remaining = size; remaining > 0; remaining -= TesterRecord::Size, ++index) {
        const std::optional<TesterRecord> record = readTesterRecord(file, index);
        if (!record) {
            result.outcome = ImportResult::Outcome::ReadFailed;
            result.fileError = file.errorString();
            return;
        }
        // A file that shrinks would read as filler, one that grows is still being written: its
        // records are no longer the ones announced.
        if (file.size() != size) {
            result.outcome = ImportResult::Outcome::FileChanged;
            return;
        }
        try {
            if (store.storeRecord(*record, remaining >= TesterRecord::Size) == 0) {
                m_ui.errorMessage(notStoredMessage);
                ++result.notStoredRecords;
            }
        } catch (const RowNotCompleted& incomplete) {
            ++result.failedRecords;
            if (!m_ui.continueAfterFailedRecord(failedRecordMessage(index + 1, record->pid(), incomplete.missing()))) {
                result.outcome = ImportResult::Outcome::Stopped;
                return;
            }
        }
        result.processedRecords = index + 1;
        m_ui.progressStep(int(index * 100 / result.announcedRecords / 10));
    }
    result.outcome = ImportResult::Outcome::Imported;
}

// The import writes devices and tests past their data sets; views of them read them again.
void ImportRun::rereadWrittenDataSets()
{
    for (DataSet* dataSet : {&m_data.devices, &m_data.storedTests, &m_data.deviceList, &m_data.deviceTests}) {
        if (!dataSet->isOpen())
            continue;
        if (dataSet->state() != DataSet::State::Browse)
            dataSet->cancel();
        dataSet->close();
        dataSet->open();
    }
}
