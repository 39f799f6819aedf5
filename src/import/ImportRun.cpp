#include "import/ImportRun.h"

#include "data/DataModule.h"
#include "import/ImportUi.h"
#include "record/TesterRecordReader.h"
#include "import/RecordStore.h"

#include <QFile>
#include <QFileInfo>

const QString ImportRun::noDataMessage = QStringLiteral("Keine Daten vorhanden!");
const QString ImportRun::notStoredMessage = QStringLiteral("Keine Daten gespeichert!");
const QString ImportRun::noWholeRecordMessage = QStringLiteral("Die Datei enthält keinen vollständigen Datensatz!");
const QString ImportRun::readFailedMessage = QStringLiteral("Die Datei konnte nicht gelesen werden!");

namespace {
constexpr int kRememberedFolderId = 0;
}

ImportRun::ImportRun(DataModule& data, RecordEditors& editors, ImportUi& ui)
    : m_data(data)
    , m_editors(editors)
    , m_ui(ui)
{
}

QString ImportRun::importedMessage(qint64 records)
{
    return QStringLiteral("Es wurden %1  Datensätze importiert").arg(records);
}

QString ImportRun::rememberedFolder()
{
    DataSet& folders = m_data.importFolder;
    return folders.locate("ID", kRememberedFolderId) ? folders.field("ORDNER").asText() : QString();
}

void ImportRun::rememberFolder(const QString& folder)
{
    DataSet& folders = m_data.importFolder;
    if (folders.locate("ID", kRememberedFolderId)) {
        folders.edit();
    } else {
        folders.append();
        folders.field("ID").setInteger(kRememberedFolderId);
    }
    folders.field("ORDNER").setText(folder);
    folders.post();
}

ImportResult ImportRun::run()
{
    ImportResult result;
    result.path = m_ui.chooseFile(rememberedFolder());
    if (result.path.isEmpty())
        return result;
    // Remembered before the file is read, so a failing file still opens the dialog there.
    rememberFolder(QFileInfo(result.path).path());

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
    // Such a file holds at most a fragment of a record: nothing worth storing, and no count to
    // measure progress by.
    if (result.announcedRecords == 0) {
        m_ui.errorMessage(noWholeRecordMessage);
        result.outcome = ImportResult::Outcome::NoWholeRecord;
        return result;
    }
    m_ui.progressStarted(result.announcedRecords);
    if (!result.format.isImportable()) {
        result.outcome = ImportResult::Outcome::NotImportable;
        return result;
    }

    RecordStore store(m_data, m_editors);
    try {
        // The last record may be cut off; its missing bytes read as 0xFF.
        qint64 index = 0;
        for (qint64 remaining = size; remaining > 0; remaining -= TesterRecord::Size, ++index) {
            const std::optional<TesterRecord> record = readTesterRecord(file, index);
            if (!record) {
                m_ui.progressFinished();
                m_ui.errorMessage(readFailedMessage);
                result.outcome = ImportResult::Outcome::ReadFailed;
                result.fileError = file.errorString();
                return result;
            }
            if (store.storeRecord(*record, remaining >= TesterRecord::Size) == 0) {
                m_ui.errorMessage(notStoredMessage);
                ++result.notStoredRecords;
            }
            result.processedRecords = index + 1;
            m_ui.progressStep(int(index * 100 / result.announcedRecords / 10));
        }
    } catch (...) {
        m_ui.progressFinished();
        throw;
    }
    m_ui.progressFinished();
    result.outcome = ImportResult::Outcome::Imported;
    m_ui.finalMessage(importedMessage(result.processedRecords));
    return result;
}
