#include "reports/ProtocolBatch.h"

#include "data/DataModule.h"
#include "data/SelectedRows.h"
#include "data/SqlStatement.h"
#include "masterdata/DeviceListRows.h"
#include "protocol/ProtocolSheet.h"
#include "reports/PdfDocument.h"
#include "reports/PdfTarget.h"
#include "reports/ProtocolBatchUi.h"
#include "reports/ProtocolFileName.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ProtocolTemplate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {
[[noreturn]] void fail(const QString& sentence)
{
    throw std::runtime_error(sentence.toStdString());
}

void requireFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        fail(QString("Der Ordner \"%1\" existiert nicht.").arg(folder));
    if (!info.isDir())
        fail(QString("\"%1\" ist kein Ordner.").arg(folder));
}
}

const QString ProtocolBatch::kOneFileName = QStringLiteral("Protokolle.pdf");

QString ProtocolBatchResult::summary() const
{
    QString text = QString("%1 Protokolle gespeichert, %2 ohne Prüfung übersprungen").arg(saved).arg(withoutTest);
    if (!refused.isEmpty())
        text += QString(", %1 ohne Protokoll übersprungen").arg(refused.size());
    return cancelled ? "Abgebrochen: " + text : text;
}

ProtocolBatch::ProtocolBatch(DataModule& data, ProtocolBatchUi& ui, int protocolsPerChunk)
    : m_data(data)
    , m_ui(ui)
    , m_template(protocolTemplate())
    , m_protocolsPerChunk(std::max(1, protocolsPerChunk))
{ }

ProtocolBatch::~ProtocolBatch() = default;

const ProtocolBatchResult& ProtocolBatch::run(const QString& folder, Output output, QDate reportDate)
{
    m_result = {};
    m_orderNumber.reset();
    m_usedNames.clear();
    m_inOneFile = 0;
    m_oneFile.reset();
    m_chunk.reset();
    m_pending.clear();
    m_writer.reset();
    requireFolder(folder);
    const QString oneFilePath = QDir(folder).filePath(kOneFileName);
    // Refused before anything is done, not after every protocol was made.
    if (output == Output::OneFile) {
        if (const QString refusal = pdfTargetRefusal(oneFilePath, m_data.database.path()); !refusal.isEmpty())
            fail(refusal);
        m_oneFile = std::make_unique<PdfDocument>(m_template.title, PdfDocument::Spool::TemporaryFile);
    } else {
        m_writer = std::make_unique<ProtocolFileWriter>(m_data.database.path());
    }
    const std::vector<Device> devices = listedDevices();
    // The device's current test, the one the list shows as its last: not simply its highest
    // index, which an older file read later would hold. A device that points at none of its
    // tests (rows written by other means) gets the newest by the same rule.
    m_latestTest = std::make_unique<SqlStatement>(
        m_data.database,
        "SELECT FIRST 1 p.ID_PIDIND FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID"
        " WHERE p.ID_PID = :ID_PID"
        " ORDER BY IIF(p.ID = d.ID_DAT, 0, 1), p.PDATUM DESC NULLS LAST, p.ID_PIDIND DESC");
    m_sheets = std::make_unique<ProtocolSheetReader>(m_data.database);
    try {
        const int total = int(devices.size());
        for (int done = 0; done < total && !m_result.cancelled; ++done) {
            m_result.cancelled = !m_ui.progress(done, total);
            if (!m_result.cancelled)
                exportDevice(devices[done], folder, reportDate);
        }
        // Cancelling stops before the next device: the devices done so far have their files.
        handOverChunk();
        awaitFiles();
        if (!m_result.cancelled)
            m_ui.progress(total, total);
        if (m_oneFile && !m_result.cancelled && m_inOneFile > 0) {
            m_oneFile->save(oneFilePath);
            m_result.files << oneFilePath;
            m_result.saved = m_inOneFile;
        }
    } catch (...) {
        m_oneFile.reset();
        // The devices before the failing one get their files, as they would have one by one. A
        // file failing then is in result() by its absence; the failure to report is the first.
        const std::exception_ptr failure = std::current_exception();
        try {
            handOverChunk();
            awaitFiles();
        } catch (...) { }
        m_writer.reset();
        std::rethrow_exception(failure);
    }
    m_oneFile.reset();
    m_writer.reset();
    return m_result;
}

std::vector<ProtocolBatch::Device> ProtocolBatch::listedDevices() const
{
    // Read through a cursor of their own: the list's data set would hold every row with all its
    // columns.
    const std::unique_ptr<SelectedRows> list = readDeviceList(m_data.deviceList);
    const int idPid = list->layout().indexOf("ID_PID");
    const int pid = list->layout().indexOf("PID");
    std::vector<Device> devices;
    while (list->next())
        devices.push_back({list->value(idPid).toInt(), list->value(pid).toString()});
    return devices;
}

std::optional<int> ProtocolBatch::latestTest(int idPid)
{
    const QList<QVariantList> rows = m_latestTest->selectRows(namedParams({{"ID_PID", idPid}}));
    if (rows.isEmpty() || rows.first().isEmpty() || rows.first().first().isNull())
        return std::nullopt;
    return rows.first().first().toInt();
}

void ProtocolBatch::exportDevice(const Device& device, const QString& folder, QDate reportDate)
{
    const std::optional<int> latest = latestTest(device.idPid);
    if (!latest) {
        ++m_result.withoutTest;
        return;
    }
    const TestKey test{device.idPid, *latest};
    LoadedProtocolSheet loaded = m_sheets->load(test, [this] { return askOrderNumberOnce(); });
    if (!loaded.sheet) {
        m_result.refused << QString("Geräte-ID %1: %2").arg(device.pid.trimmed(), loaded.refusal);
        return;
    }
    const ProtocolSheetRows rows(std::move(*loaded.sheet));
    if (m_oneFile) {
        m_oneFile->add(m_template, rows, reportDate);
        ++m_inOneFile;
    } else {
        const QString path = QDir(folder).filePath(unusedFileName(protocolFileName(device.pid, test.idPidInd)));
        // Refused before the protocol is made, and again before its file is written.
        if (const QString refusal = pdfTargetRefusal(path, m_data.database.path()); !refusal.isEmpty())
            fail(refusal);
        if (!m_chunk)
            m_chunk = std::make_unique<PdfDocument>(m_template.title);
        const int firstPage = m_chunk->pageCount();
        const int pages = m_chunk->add(m_template, rows, reportDate);
        m_pending.push_back({path, firstPage, pages});
        if (int(m_pending.size()) == m_protocolsPerChunk)
            handOverChunk();
    }
}

// The chunk goes to the writer once it has written the previous one. Taken out first: when that
// failed, the run ends there, and this chunk's files are not written by a later call.
void ProtocolBatch::handOverChunk()
{
    std::vector<ProtocolFileWriter::File> files = std::exchange(m_pending, {});
    const std::unique_ptr<PdfDocument> chunk = std::move(m_chunk);
    QByteArray pdf = files.empty() ? QByteArray() : chunk->bytes();
    awaitFiles();
    if (!files.empty())
        m_writer->start(std::move(pdf), std::move(files));
}

void ProtocolBatch::awaitFiles()
{
    if (!m_writer)
        return;
    const ProtocolFileWriter::Written written = m_writer->finish();
    // Counted also when a file failed: the files before it are whole on the disk.
    m_result.files += written.files;
    m_result.saved += int(written.files.size());
    if (written.failure)
        std::rethrow_exception(written.failure);
}

QString ProtocolBatch::askOrderNumberOnce()
{
    if (!m_orderNumber)
        m_orderNumber = m_ui.orderNumber();
    return *m_orderNumber;
}

// Two devices may lead to one name (the same ID, or IDs that differ only in characters a file
// name cannot hold); the second file must not replace the first.
QString ProtocolBatch::unusedFileName(const QString& name)
{
    const QString stem = name.chopped(4);
    QString candidate = name;
    for (int n = 2; m_usedNames.contains(candidate); ++n)
        candidate = QString("%1_%2.pdf").arg(stem).arg(n);
    m_usedNames.insert(candidate);
    return candidate;
}
