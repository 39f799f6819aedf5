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

#include <stdexcept>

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

ProtocolBatch::ProtocolBatch(DataModule& data, ProtocolBatchUi& ui)
    : m_data(data)
    , m_ui(ui)
    , m_template(protocolTemplate())
{ }

ProtocolBatch::~ProtocolBatch() = default;

const ProtocolBatchResult& ProtocolBatch::run(const QString& folder, Output output, QDate reportDate)
{
    m_result = {};
    m_orderNumber.reset();
    m_usedNames.clear();
    m_inOneFile = 0;
    m_oneFile.reset();
    requireFolder(folder);
    const QString oneFilePath = QDir(folder).filePath(kOneFileName);
    // Refused before anything is done, not after every protocol was made.
    if (output == Output::OneFile) {
        if (const QString refusal = pdfTargetRefusal(oneFilePath, m_data.database.path()); !refusal.isEmpty())
            fail(refusal);
        m_oneFile = std::make_unique<PdfDocument>(m_template.title, PdfDocument::Spool::TemporaryFile);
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
        if (!m_result.cancelled)
            m_ui.progress(total, total);
        if (m_oneFile && !m_result.cancelled && m_inOneFile > 0) {
            m_oneFile->save(oneFilePath);
            m_result.files << oneFilePath;
            m_result.saved = m_inOneFile;
        }
    } catch (...) {
        m_oneFile.reset();
        throw;
    }
    m_oneFile.reset();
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
        if (const QString refusal = pdfTargetRefusal(path, m_data.database.path()); !refusal.isEmpty())
            fail(refusal);
        PdfDocument document(m_template.title);
        document.add(m_template, rows, reportDate);
        document.save(path);
        m_result.files << path;
        ++m_result.saved;
    }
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
