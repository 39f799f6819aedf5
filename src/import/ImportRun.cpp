#include "import/ImportRun.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/DeviceSortKeys.h"
#include "data/KeySequence.h"
#include "data/ServerLogin.h"
#include "import/ImportFolder.h"
#include "import/ImportUi.h"
#include "import/RecordStore.h"
#include "masterdata/RecordCreation.h"
#include "record/TesterRecordReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

const QString ImportRun::noDataMessage = QStringLiteral("Keine Daten vorhanden!");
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
constexpr int kReattachMs = 2000;
}

ImportRun::ImportRun(DataModule& data, RecordEditors& editors, ImportUi& ui)
    : m_data(data)
    , m_editors(editors)
    , m_ui(ui)
{ }

QString ImportRun::importedMessage(qint64 records, qint64 alreadyStored, qint64 skipped)
{
    QString text = QStringLiteral("Es wurden %1  Datensätze importiert").arg(records);
    if (alreadyStored > 0)
        text += QStringLiteral(", %1 bereits vorhanden").arg(alreadyStored);
    if (skipped > 0)
        text += QStringLiteral(", %1 übersprungen").arg(skipped);
    return text;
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
    bool storing = false;
    try {
        readFile(result, storing);
    } catch (...) {
        try {
            endRun(storing);
        } catch (const DatabaseError&) {
            // The error that ended the run is the one to report.
        }
        throw;
    }
    endRun(storing);
    report(result);
    return result;
}

// The run's work is committed as it ends, before anything says it is done: another program's
// import waits for that commit, and a success reported before it would be lost with the process.
void ImportRun::endRun(bool storing)
{
    if (storing)
        m_ui.progressFinished();
    rereadWrittenDataSets();
    if (!m_commits)
        return;
    m_data.database.commitRetaining();
    try {
        // The list's sort keys of the devices just stored, refreshed while the import's work is in
        // hand, so its notes do not pile up where nobody sorts the list.
        devicesortkeys::bringUpToDate(m_data.database);
    } catch (const DatabaseError&) {
        // What was stored is committed; the next sorting program refreshes the keys.
    }
}

void ImportRun::readFile(ImportResult& result, bool& storing)
{
    QFile file(result.path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = ImportResult::Outcome::NotOpened;
        result.fileError = file.errorString();
        return;
    }
    const qint64 size = file.size();
    if (size == 0) {
        result.outcome = ImportResult::Outcome::Empty;
        return;
    }
    result.format = detectDataFormat(file.peek(TesterRecord::Size));
    result.announcedRecords = AnnouncedRecordCount(size, result.format);
    if (!result.format.isImportable()) {
        m_ui.progressStarted(result.announcedRecords);
        m_ui.progressNote(notReadMessage(result.format.code));
        result.outcome = ImportResult::Outcome::NotImportable;
        return;
    }
    // Such a file holds at most a fragment of a record: nothing worth storing, and no count to
    // measure progress by.
    if (result.announcedRecords == 0) {
        result.outcome = ImportResult::Outcome::NoWholeRecord;
        return;
    }
    m_ui.progressStarted(result.announcedRecords);
    storing = true;
    storeRecords(file, size, result);
}

void ImportRun::report(const ImportResult& result)
{
    switch (result.outcome) {
    case ImportResult::Outcome::Imported:
        m_ui.finalMessage(finalMessageOf(result));
        break;
    case ImportResult::Outcome::Empty:
        m_ui.errorMessage(noDataMessage);
        break;
    case ImportResult::Outcome::NoWholeRecord:
        m_ui.errorMessage(noWholeRecordMessage);
        break;
    case ImportResult::Outcome::FileChanged:
        m_ui.errorMessage(fileChangedMessage);
        break;
    case ImportResult::Outcome::ReadFailed:
        m_ui.errorMessage(readFailedMessage);
        break;
    default:
        break;
    }
}

QString ImportRun::finalMessageOf(const ImportResult& result)
{
    QString text = importedMessage(result.storedRecords, result.alreadyStoredRecords, result.failedRecords);
    if (!result.cutCustomerNumbers.isEmpty())
        text += QStringLiteral("\n\n")
            + cutCustomerNumbersMessage(result.cutCustomerNumbers, m_data.customers.field("KUNDENNR").width());
    return text;
}

QString ImportRun::cutCustomerNumbersMessage(const QStringList& records, int width)
{
    constexpr int kNamed = 10;
    QString text = QStringLiteral("Kundennummern mit mehr als %1 Zeichen wurden gekürzt gespeichert: ").arg(width)
        + records.mid(0, kNamed).join(QStringLiteral(", "));
    if (records.size() > kNamed)
        text += QStringLiteral(" und %1 weitere").arg(records.size() - kNamed);
    return text + u'.';
}

bool ImportRun::takeDatabase(const QString& folder)
{
    ImportFolder importFolder(m_data.database);
    QElapsedTimer waiting;
    waiting.start();
    QElapsedTimer sinceAttached;
    sinceAttached.start();
    bool waited = false;
    while (!importFolder.tryRemember(folder)) {
        if (waiting.elapsed() >= m_lockWaitMs)
            return false;
        if (!waited)
            m_ui.progressNote(waitingMessage);
        waited = true;
        if (!m_ui.pause(kRetryMs))
            return false;
        // The embedded engine finds out that an import was killed while holding the database only
        // when someone attaches; until then its lock stays. Attaching afresh now and then (nothing
        // is written yet) lets this import go on within seconds of such an end. A server notices
        // by itself. Attaching afresh commits, so a run that leaves its work uncommitted does not.
        if (m_commits && !isServerPath(m_data.database.path()) && sinceAttached.elapsed() >= kReattachMs) {
            m_data.activate(m_data.database.path());
            sinceAttached.restart();
        }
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
    // Records started, a cut-off last one included.
    const qint64 records = (size + TesterRecord::Size - 1) / TesterRecord::Size;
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
            const RecordStore::StoredTest stored = store.storeRecord(
                *record, remaining >= TesterRecord::Size,
                QStringLiteral("Datensatz %1 von %2, Geräte-ID %3").arg(index + 1).arg(records).arg(record->pid()));
            if (stored.alreadyStored) {
                ++result.alreadyStoredRecords;
            } else {
                ++result.storedRecords;
                // A cut-off record's customer number is filler, not a number anyone typed.
                if (stored.customerNumberCut && remaining >= TesterRecord::Size)
                    result.cutCustomerNumbers << QStringLiteral("Datensatz %1 (Geräte-ID „%2“, Kundennummer „%3“)")
                                                     .arg(index + 1)
                                                     .arg(record->pid(), record->customer());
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
    for (DataSet* dataSet : {&m_data.deviceList, &m_data.deviceTests}) {
        if (!dataSet->isOpen())
            continue;
        if (dataSet->state() != DataSet::State::Browse)
            dataSet->cancel();
        dataSet->close();
        dataSet->open();
    }
}
