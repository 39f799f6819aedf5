// The protocols of every listed device's latest test as PDF: a file per device or all in one,
// devices without a test or without a whole record passed over, the order number asked once,
// cancelling and failing halfway, and no protocol rows left behind whatever happens.
#include "data/DataModule.h"
#include "data/TestKey.h"
#include "masterdata/DeviceListFilter.h"
#include "protocol/ProtocolSheet.h"
#include "reports/ProtocolBatch.h"
#include "reports/ProtocolBatchUi.h"
#include "reports/ProtocolFileName.h"
#include "reports/ProtocolReport.h"
#include "support/BatchDevices.h"
#include "support/ModuleFixture.h"
#include "support/PdfProbe.h"
#include "support/SampleRecords.h"
#include "support/ScratchMount.h"
#include "support/StoredTests.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {
const QDate kReportDate(2025, 2, 1);
using Output = ProtocolBatch::Output;

// Answers like a user who cancels when cancelAt devices are done and gives one order number.
class ScriptedBatchUi : public ProtocolBatchUi
{
public:
    explicit ScriptedBatchUi(QString answer = {}, int cancelAt = -1)
        : m_answer(std::move(answer))
        , m_cancelAt(cancelAt)
    { }
    bool progress(int done, int) override
    {
        reported << done;
        if (beforeDevice)
            beforeDevice(done);
        return done != m_cancelAt;
    }
    QString orderNumber() override
    {
        ++asked;
        return m_answer;
    }

    QList<int> reported;
    int asked = 0;
    std::function<void(int done)> beforeDevice;

private:
    QString m_answer;
    int m_cancelAt;
};

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A PRCD test with every step, all its sub-tests passed, the visual inspection and the function
// test: more rows than one page holds.
QByteArray twoPageRecord()
{
    TesterRecord record = sampleStandardRecord();
    record.set_measurements((1U << 13) | (1U << 15));
    record.set_measurements2(0x3fU | (1U << 9) | (1U << 14));
    record.set_extra_flags(0x7fU);
    return record.toBytes();
}

// What qpdf finds wrong in the file's structure; empty when nothing.
QString structureFaults(const QString& pdf)
{
    QProcess qpdf;
    qpdf.start("qpdf", {"--check", pdf});
    if (!qpdf.waitForFinished())
        return "qpdf did not run: " + qpdf.errorString();
    if (qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0)
        return {};
    return QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
}
}

class TestProtocolBatch : public QObject, private ModuleFixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_out;

    QString out(const QString& name) const { return m_out->filePath(name); }
    QStringList protocolRows() { return committed("SELECT COUNT(*) FROM T_PROTOKOLL"); }

private slots:
    void init()
    {
        createDatabase();
        storeBatchDevices(*m_db);
        activate();
        m_out = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        release();
        m_out.reset();
    }

    void filePerDeviceHoldsEachLatestProtocol()
    {
        // The device view looks at G7; its test list is back as it was after the run.
        m_module->setViewedDevice(7, "G7");
        m_module->showViewedDeviceTests(true);
        const QString viewCondition = m_module->deviceTests.selectCondition();

        ScriptedBatchUi ui("SAMMEL-1");
        ProtocolBatch batch(*m_module, ui);
        const ProtocolBatchResult& result = batch.run(m_out->path(), Output::FilePerDevice, kReportDate);

        const QStringList names{"Protokoll_G7_2.pdf", "Protokoll_G8_1.pdf", "Protokoll_A_B_9_1.pdf"};
        QCOMPARE(entries(m_out->path()), (QStringList{names[2], names[0], names[1]}));
        QCOMPARE(result.files, (QStringList{out(names[0]), out(names[1]), out(names[2])}));
        QCOMPARE(result.summary(),
                 "3 Protokolle gespeichert, 1 ohne Prüfung übersprungen, 1 ohne Protokoll übersprungen");
        QCOMPARE(result.refused.size(), 1);
        QVERIFY2(result.refused.first().startsWith("Geräte-ID G10: Die Prüfung 1 des Geräts mit ID_PID 10 enthält "
                                                   "keinen vollständigen Datensatz"),
                 qPrintable(result.refused.first()));
        QCOMPARE(ui.reported, (QList<int>{0, 1, 2, 3, 4, 5}));

        // Each file holds its device's protocol; the tests without an order number got the
        // one answer, asked once.
        const QStringList ids{"G7", "G8", "A/B 9"};
        const QStringList orders{"SAMMEL-1", "SAMMEL-1", "A-9"};
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(pdfprobe::pageCount(out(names[i])), 1);
            const QString text = pdfprobe::text(out(names[i]));
            QVERIFY2(text.contains("Geräte-ID:      " + ids[i] + " "), qPrintable(text));
            QVERIFY(text.contains(orders[i]));
            QVERIFY(text.contains("Isolationswiderstand"));
        }
        QCOMPARE(ui.asked, 1);

        QCOMPARE(m_module->deviceTests.selectCondition(), viewCondition);
        QCOMPARE(m_module->deviceTests.recordCount(), 2);
        QCOMPARE(protocolRows(), QStringList{"0"});
        QCOMPARE(m_db->column("SELECT COALESCE(PAUFTRAGNR, '-') FROM T_PDATEN ORDER BY ID"),
                 (QStringList{"A-1", "SAMMEL-1", "SAMMEL-1", "A-9", "-"}));
    }

    // Each device's file reads as its protocol alone would, page for page, however the protocols
    // of the run fall into the documents they are cut from: one each, a chunk ending after G8's
    // two pages in the middle of the list, G8 in the middle of a chunk, all in one.
    void filePerDeviceReadsAsTheProtocolAlone_data()
    {
        QTest::addColumn<int>("protocolsPerChunk");
        QTest::newRow("one protocol a chunk") << 1;
        QTest::newRow("two pages at the end of the first of two chunks") << 2;
        QTest::newRow("two pages in the middle of a chunk") << 3;
        QTest::newRow("the chunk of a run") << ProtocolBatch::kProtocolsPerChunk;
    }
    void filePerDeviceReadsAsTheProtocolAlone()
    {
        QFETCH(int, protocolsPerChunk);
        storeRecordBytes(*m_db, 3, twoPageRecord()); // G8's only test
        reactivate();
        ScriptedBatchUi ui("SAMMEL-1");
        ProtocolBatch batch(*m_module, ui, protocolsPerChunk);
        const ProtocolBatchResult& result = batch.run(m_out->path(), Output::FilePerDevice, kReportDate);

        const QStringList names{"Protokoll_G7_2.pdf", "Protokoll_G8_1.pdf", "Protokoll_A_B_9_1.pdf"};
        QCOMPARE(result.files, (QStringList{out(names[0]), out(names[1]), out(names[2])}));
        QCOMPARE(result.saved, 3);
        QCOMPARE(ui.reported, (QList<int>{0, 1, 2, 3, 4, 5}));

        // The order numbers are stored by now: the protocols alone are those of the run.
        const QList<TestKey> tests{{7, 2}, {8, 1}, {9, 1}};
        const QList<int> pages{1, 2, 1};
        QTemporaryDir alone;
        ProtocolSheetReader sheets(m_module->database);
        for (int i = 0; i < names.size(); ++i) {
            LoadedProtocolSheet loaded = sheets.load(tests[i], [] { return QString(); });
            QVERIFY(loaded.sheet);
            const QString reference = alone.filePath(names[i]);
            QCOMPARE(exportProtocolPdf(*loaded.sheet, reference, kReportDate), pages[i]);
            const QString file = out(names[i]);
            QCOMPARE(pdfprobe::pageCount(file), pages[i]);
            for (int page = 1; page <= pages[i]; ++page)
                QCOMPARE(pdfprobe::text(file, page), pdfprobe::text(reference, page));
            for (const char* key : {"Title", "Creator", "Page size", "PDF version"})
                QCOMPARE(pdfprobe::info(file, key), pdfprobe::info(reference, key));
            QCOMPARE(structureFaults(file), QString());
        }
        // Not two empty texts alike: G8's protocol begins on its first page and ends on its second.
        QVERIFY(pdfprobe::text(out(names[1]), 1).contains("Geräte-ID:      G8 "));
        QVERIFY(pdfprobe::text(out(names[1]), 2).contains("Bemerkungen:"));
    }

    // The protocol written for a device is its current test's, the one the list shows: after an
    // older file was read last, that is not the test with the highest number.
    void eachDeviceGetsItsCurrentTest()
    {
        m_db->exec({"UPDATE T_PDATEN SET PDATUM = IIF(ID = 1, '2025-01-20', '2023-05-02') WHERE ID_PID = 7",
                    "UPDATE T_DATEN SET ID_DAT = 1 WHERE ID = 7"});
        reactivate();
        ScriptedBatchUi ui("SAMMEL-1");
        ProtocolBatch(*m_module, ui).run(m_out->path(), Output::FilePerDevice, kReportDate);
        QCOMPARE(entries(m_out->path()),
                 (QStringList{"Protokoll_A_B_9_1.pdf", "Protokoll_G7_1.pdf", "Protokoll_G8_1.pdf"}));
    }

    // A device ID is typed on the tester: whatever bytes it holds, the name stays one plain file
    // name.
    void fileNameOfAnyDeviceId_data()
    {
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "G7"
                               << "Protokoll_G7_1.pdf";
        QTest::newRow("folder separator") << "A/B 9"
                                          << "Protokoll_A_B_9_1.pdf";
        QTest::newRow("escape") << "G\x1b[2J7"
                                << "Protokoll_G_[2J7_1.pdf";
        QTest::newRow("start of heading") << "G\x01"
                                             "7"
                                          << "Protokoll_G_7_1.pdf";
        QTest::newRow("delete") << "G\x7f"
                                   "7"
                                << "Protokoll_G_7_1.pdf";
        QTest::newRow("tab and line break") << "G\t7\n8"
                                            << "Protokoll_G_7_8_1.pdf";
    }
    void fileNameOfAnyDeviceId()
    {
        QFETCH(QString, pid);
        QTEST(protocolFileName(pid, 1), "fileName");
    }

    void oneFileHoldsEveryProtocolFromANewPage()
    {
        ScriptedBatchUi ui; // the order number is passed over
        ProtocolBatch batch(*m_module, ui);
        const ProtocolBatchResult& result = batch.run(m_out->path(), Output::OneFile, kReportDate);

        const QString pdf = out(ProtocolBatch::kOneFileName);
        QCOMPARE(entries(m_out->path()), QStringList{"Protokolle.pdf"});
        QCOMPARE(result.files, QStringList{pdf});
        QCOMPARE(result.saved, 3);
        QCOMPARE(pdfprobe::pageCount(pdf), 3);
        const QStringList ids{"G7", "G8", "A/B 9"};
        for (int page = 1; page <= 3; ++page) {
            const QString text = pdfprobe::text(pdf, page);
            QVERIFY2(text.contains("Geräte-ID:      " + ids[page - 1] + " "), qPrintable(text));
            QVERIFY(text.contains("Prüfprotokoll"));
        }
        QCOMPARE(ui.asked, 1);
        QCOMPARE(protocolRows(), QStringList{"0"});
        QCOMPARE(m_db->column("SELECT COALESCE(PAUFTRAGNR, '-') FROM T_PDATEN ORDER BY ID"),
                 (QStringList{"A-1", "-", "-", "A-9", "-"}));
    }

    // Every device done when the run is cancelled has its file, also those drawn into the chunk
    // not yet divided.
    void cancelLeavesWholeFilesOnly_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("protocolsPerChunk");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<QStringList>("files");
        const QStringList two{"Protokoll_G7_2.pdf", "Protokoll_G8_1.pdf"};
        QTest::newRow("per device, after two in a chunk")
            << int(Output::FilePerDevice) << ProtocolBatch::kProtocolsPerChunk << 2 << two;
        QTest::newRow("per device, after a whole chunk of two") << int(Output::FilePerDevice) << 2 << 2 << two;
        QTest::newRow("per device, in the middle of the second chunk")
            << int(Output::FilePerDevice) << 2 << 3 << QStringList{"Protokoll_A_B_9_1.pdf", two[0], two[1]};
        QTest::newRow("per device, before the first")
            << int(Output::FilePerDevice) << ProtocolBatch::kProtocolsPerChunk << 0 << QStringList{};
        QTest::newRow("one file, after three")
            << int(Output::OneFile) << ProtocolBatch::kProtocolsPerChunk << 3 << QStringList{};
    }
    void cancelLeavesWholeFilesOnly()
    {
        QFETCH(int, output);
        QFETCH(int, protocolsPerChunk);
        QFETCH(int, cancelAt);
        QFETCH(QStringList, files);
        ScriptedBatchUi ui({}, cancelAt);
        ProtocolBatch batch(*m_module, ui, protocolsPerChunk);
        const ProtocolBatchResult& result = batch.run(m_out->path(), Output(output), kReportDate);

        QVERIFY(result.cancelled);
        QCOMPARE(ui.reported.last(), cancelAt);
        QCOMPARE(entries(m_out->path()), files);
        for (const QString& file : files)
            QCOMPARE(pdfprobe::pageCount(out(file)), 1);
        QCOMPARE(result.saved, files.size());
        QVERIFY(result.summary().startsWith(QString("Abgebrochen: %1 Protokolle gespeichert").arg(files.size())));
        QCOMPARE(protocolRows(), QStringList{"0"});
    }

    void fileThatCannotBeWrittenEndsTheRun_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("inTheWay"); // a folder ("/" at the end) or a text file
        QTest::addColumn<int>("appearsAt");    // devices done when it appears; -1: before the run
        QTest::addColumn<QString>("message");  // %1: the folder of the run
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("saved");
        const QStringList g7AndFolder{"Protokoll_G7_2.pdf", "Protokoll_G8_1.pdf"};
        QTest::newRow("a folder named like the second file")
            << int(Output::FilePerDevice) << "Protokoll_G8_1.pdf/" << -1
            << "Die Ausgabedatei \"%1/Protokoll_G8_1.pdf\" ist ein Ordner." << g7AndFolder << 1;
        QTest::newRow("the folder appears after the second protocol was drawn")
            << int(Output::FilePerDevice) << "Protokoll_G8_1.pdf/" << 2
            << "Die Ausgabedatei \"%1/Protokoll_G8_1.pdf\" ist ein Ordner." << g7AndFolder << 1;
        QTest::newRow("the one file is no PDF: refused before any protocol")
            << int(Output::OneFile) << "Protokolle.pdf" << -1
            << "Die Datei \"%1/Protokolle.pdf\" ist keine PDF-Datei; sie wird nicht überschrieben."
            << QStringList{"Protokolle.pdf"} << 0;
        QTest::newRow("no such folder") << int(Output::FilePerDevice) << "" << -1
                                        << "Der Ordner \"%1/fehlt\" existiert nicht." << QStringList{} << 0;
    }
    void fileThatCannotBeWrittenEndsTheRun()
    {
        QFETCH(int, output);
        QFETCH(QString, inTheWay);
        QFETCH(int, appearsAt);
        QFETCH(QString, message);
        QFETCH(QStringList, entries);
        QFETCH(int, saved);
        QString folder = m_out->path();
        ScriptedBatchUi ui("X");
        if (appearsAt >= 0) {
            ui.beforeDevice = [this, appearsAt, inTheWay](int done) {
                if (done == appearsAt)
                    QVERIFY(QDir(m_out->path()).mkdir(inTheWay));
            };
        } else if (inTheWay.endsWith(u'/')) {
            QVERIFY(QDir(folder).mkdir(inTheWay));
        } else if (!inTheWay.isEmpty()) {
            QFile file(out(inTheWay));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Notizen");
        } else {
            folder = out("fehlt");
        }

        ProtocolBatch batch(*m_module, ui);
        QString thrown;
        try {
            batch.run(folder, Output(output), kReportDate);
        } catch (const std::runtime_error& e) {
            thrown = QString::fromUtf8(e.what());
        }
        QCOMPARE(thrown, message.arg(m_out->path()));
        QCOMPARE(::entries(m_out->path()), entries);
        QCOMPARE(batch.result().saved, saved);
        QCOMPARE(protocolRows(), QStringList{"0"});
        if (!inTheWay.isEmpty() && !inTheWay.endsWith(u'/')) {
            QFile kept(out(inTheWay));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("Notizen"));
        }
    }

    // The disk fills up: the file that does not fit is not there, not even in part, nor are the
    // files after it; the files before it stay.
    void fullDiskEndsTheRunNamingTheFile_data()
    {
        QTest::addColumn<int>("protocolsPerChunk");
        QTest::addColumn<int>("fullAt"); // devices done
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("after the first file") << 1 << 1 << "Protokoll_G8_1.pdf" << QStringList{"Protokoll_G7_2.pdf"};
        QTest::newRow("before the first chunk is divided") << 2 << 1 << "Protokoll_G7_2.pdf" << QStringList{};
        QTest::newRow("after the first chunk")
            << 2 << 2 << "Protokoll_A_B_9_1.pdf" << QStringList{"Protokoll_G7_2.pdf", "Protokoll_G8_1.pdf"};
    }
    void fullDiskEndsTheRunNamingTheFile()
    {
        QFETCH(int, protocolsPerChunk);
        QFETCH(int, fullAt);
        QFETCH(QString, failing);
        QFETCH(QStringList, written);
        ScratchMount disk("1m");
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        ScriptedBatchUi ui("X");
        // The files are written aside while the next protocols are drawn: the disk fills once
        // those expected are there.
        ui.beforeDevice = [&disk, fullAt, written](int done) {
            if (done != fullAt)
                return;
            for (const QString& file : written)
                QTRY_VERIFY(QFileInfo::exists(disk.filePath(file)));
            QVERIFY(disk.fill());
        };
        ProtocolBatch batch(*m_module, ui, protocolsPerChunk);
        QString thrown;
        try {
            batch.run(disk.filePath(""), Output::FilePerDevice, kReportDate);
        } catch (const std::runtime_error& e) {
            thrown = QString::fromUtf8(e.what());
        }
        QVERIFY2(
            thrown.startsWith(QString("Die Datei \"%1\" kann nicht geschrieben werden: ").arg(disk.filePath(failing))),
            qPrintable(thrown));
        QStringList left = disk.entries();
        left.sort();
        QCOMPARE(left, QStringList{".filler"} + written);
        for (const QString& file : written)
            QCOMPARE(pdfprobe::pageCount(disk.filePath(file)), 1);
        QCOMPARE(batch.result().saved, written.size());
        QCOMPARE(protocolRows(), QStringList{"0"});
    }

    // Only the devices the filter lets through; two IDs that become one file name keep two files.
    void filteredListAndClashingNames()
    {
        m_db->exec({"INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                    " VALUES (12, 'A:B 9', 12, 10001, 0, 1, 1)"});
        storeTests(*m_db, {{6, 12, 1, sampleStandardRecord().toBytes(), "A-12"}});
        reactivate();
        DeviceListFilter filter;
        FilterCondition beginsWithA;
        beginsWithA.kind = FilterCondition::Kind::Value;
        beginsWithA.match = FilterCondition::Match::Begins;
        beginsWithA.value = "A";
        filter.setCondition(2, beginsWithA);
        filter.applyTo(m_module->deviceList);

        ScriptedBatchUi ui;
        ProtocolBatch batch(*m_module, ui);
        const ProtocolBatchResult& result = batch.run(m_out->path(), Output::FilePerDevice, kReportDate);
        QCOMPARE(result.summary(), "2 Protokolle gespeichert, 0 ohne Prüfung übersprungen");
        QCOMPARE(entries(m_out->path()), (QStringList{"Protokoll_A_B_9_1.pdf", "Protokoll_A_B_9_1_2.pdf"}));
        QVERIFY(pdfprobe::text(out("Protokoll_A_B_9_1_2.pdf")).contains("A:B 9"));
        QCOMPARE(ui.asked, 0);
    }
};

QX_TEST_MAIN(TestProtocolBatch)
#include "tst_protocolbatch.moc"
