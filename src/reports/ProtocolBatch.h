#pragma once

#include "reports/ProtocolFileWriter.h"
#include "reports/ReportTemplate.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class DataModule;
class PdfDocument;
class ProtocolBatchUi;
class ProtocolSheetReader;
class SqlStatement;
struct TestKey;

/// How far a run over the device list got.
struct ProtocolBatchResult
{
    int saved = 0;       // protocols in files written
    int withoutTest = 0; // devices without any test
    QStringList refused; // why a device's latest test gave no protocol, one sentence each
    QStringList files;   // files written, in order
    bool cancelled = false;

    /// "N Protokolle gespeichert, M ohne Prüfung übersprungen", and what else happened.
    QString summary() const;
};

/// The protocol of the latest test (the highest ID_PIDIND) of every device in the device list, as
/// it is filtered and in its order, as PDF: a file per device named as the protocol display
/// proposes, or all in one file, each protocol from a new page on.
class ProtocolBatch
{
public:
    enum class Output { FilePerDevice, OneFile };
    /// The name of the one file in the folder.
    static const QString kOneFileName;
    /// Protocols of a file per device are drawn into one document a chunk at a time, which is
    /// divided into their files while the next chunk is drawn: a document embeds its fonts once,
    /// which costs a lone protocol more than drawing it. Fifty leave that cost a small share while
    /// the two chunks in hand stay small in memory and the files follow the progress closely.
    static constexpr int kProtocolsPerChunk = 50;

    ProtocolBatch(DataModule& data, ProtocolBatchUi& ui, int protocolsPerChunk = kProtocolsPerChunk);
    ~ProtocolBatch();

    /// Writes the protocols into folder. A device without tests is counted and passed over, a
    /// test without a protocol (no whole record in DATEN) is passed over with its reason. The
    /// one file is written only when the run was not cancelled; the files of every device done
    /// before a cancel or a failure are written before run returns. A file that cannot or must not
    /// be written (see pdfTargetRefusal) ends the run with a std::runtime_error naming it, a
    /// failing database with a DatabaseError. However the run ends, the files written stay and
    /// result() says how far it got. Reads the device list and the tests; writes only an order
    /// number asked for.
    const ProtocolBatchResult& run(const QString& folder, Output output, QDate reportDate = QDate::currentDate());
    const ProtocolBatchResult& result() const { return m_result; }

private:
    struct Device
    {
        int idPid;
        QString pid;
    };

    std::vector<Device> listedDevices() const;
    std::optional<int> latestTest(int idPid);
    void exportDevice(const Device& device, const QString& folder, QDate reportDate);
    void handOverChunk();
    void awaitFiles();
    QString askOrderNumberOnce();
    QString unusedFileName(const QString& name);

    DataModule& m_data;
    ProtocolBatchUi& m_ui;
    const ReportTemplate m_template;
    ProtocolBatchResult m_result;
    std::unique_ptr<SqlStatement> m_latestTest;
    std::unique_ptr<ProtocolSheetReader> m_sheets;
    const int m_protocolsPerChunk;
    std::unique_ptr<PdfDocument> m_oneFile;
    std::unique_ptr<PdfDocument> m_chunk;
    std::vector<ProtocolFileWriter::File> m_pending; // drawn into m_chunk
    std::unique_ptr<ProtocolFileWriter> m_writer;
    int m_inOneFile = 0;
    std::optional<QString> m_orderNumber;
    QSet<QString> m_usedNames;
};
