// The status panel offscreen on a real database: the running strip, the result view, storing
// under the signed-in inspector and writing the record file.
#include "data/DataModule.h"
#include "gui/WindowSelection.h"
#include "link/ui/TestStatusPanel.h"
#include "protocol/ProtocolGenerator.h"
#include "reports/ui/LabelPrinting.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/SampleRecords.h"
#include "support/TestMain.h"
#include "support/windows/ModalAnswers.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {
// Builds a finished test for device 815 from the sample record. Passed sets bit 31 of the options,
// which the result view shows as "Prüfung OK."; without that bit it shows "Prüfung nicht OK!". The
// protocol lines come from generateProtocol with the two verdict texts. The result is
// brace-initialised, so the order of its values must follow LiveTestResult's members.
LiveTestResult liveResult(bool passed = true)
{
    TesterRecord record = sampleStandardRecord();
    record.set_pid("815");
    record.set_device_name("BOHRMASCHINE");
    record.set_tester("7");
    // The serial also names the export file, 123456.DAT.
    record.set_instrument_serial("123456");
    // 0x04650000 is 5 << 16 | 3 << 21 | 2 << 25. That is the packing
    // storedTestShowsInTheDeviceList uses for today's date: day 5, month 3, year 2014 + 2, which
    // the result view shows as " 5. 3.2016".
    record.set_test_date(0x04650000);
    if (passed)
        record.set_options(record.options() | 1U << 31);
    return {record, generateProtocol(record, {"i.O.", "n.i.O."}), 1, 2};
}
}

class TestTestStatusPanel : public QObject, private ModuleFixture
{
    Q_OBJECT

    WindowSelection m_selection;
    // Recreated in every init, so no test sees the panel state left by the one before.
    std::unique_ptr<TestStatusPanel> m_panel;
    // Counts calls of the login callback; a store with an inspector already signed in leaves it at
    // 0.
    int m_signIns = 0;
    int m_signInAs = 0;                          // the inspector the login signs in, 0 for "cancelled"
    std::unique_ptr<QTemporaryDir> m_exportBase; // fresh for each test: exports add to what is there

    // Device 1's stored tests as text: the seeded rows give "3", and one successful store makes it
    // "4".
    QString storedTests() { return committed("SELECT COUNT(*) FROM T_PDATEN WHERE ID_PID = 1").value(0); }

private slots:
    void init()
    {
        createDatabase(deviceRows());
        activate();
        m_selection = WindowSelection();
        m_signIns = 0;
        m_signInAs = 0;
        // The callback stands in for the sign-in dialog. It counts the call and signs in
        // m_signInAs with key "mm", so with 0 the panel finds no inspector, as after a cancelled
        // login.
        m_panel = std::make_unique<TestStatusPanel>(*m_module, m_selection, [this] {
            ++m_signIns;
            m_selection.signedInInspectorId = m_signInAs;
            m_selection.signedInInspectorKey = "mm";
        });
        m_exportBase = std::make_unique<QTemporaryDir>();
        // A fresh temporary directory has no "Daten" folder, so the first export must create it.
        m_panel->setExportFolder(m_exportBase->filePath("Daten"));
    }
    void cleanup()
    {
        // The panel is destroyed before release, so it never outlives the module it was built on.
        m_panel.reset();
        release();
    }

    // The narrow strip while the test runs; the result view afterwards, and the strip again at
    // the next test.
    void runningThenResult()
    {
        m_panel->showRunning();
        // Waits until the panel is really shown, since the visibility of the strip and the result
        // view is checked next.
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        QCOMPARE(m_panel->height(), TestStatusPanel::RunningHeight);
        QVERIFY(m_panel->strip->isVisible());
        QVERIFY(!m_panel->resultView->isVisible());
        m_panel->showStrip({"test is running!", TestStrip::Colour::Lime});
        QCOMPARE(m_panel->strip->text(), "test is running!");
        // Lime is pure green in the strip's window colour.
        QCOMPARE(m_panel->strip->palette().color(QPalette::Window), QColor(0, 255, 0));

        m_panel->showResult(liveResult());
        QCOMPARE(m_panel->height(), TestStatusPanel::ResultHeight);
        QVERIFY(!m_panel->strip->isVisible());
        QVERIFY(m_panel->resultView->isVisible());
        QCOMPARE(m_panel->deviceIdLabel->text(), "815");
        QCOMPARE(m_panel->designationLabel->text(), "BOHRMASCHINE");
        QCOMPARE(m_panel->inspectorLabel->text(), "7");
        QCOMPARE(m_panel->dateLabel->text(), " 5. 3.2016");
        QCOMPARE(m_panel->serialLabel->text(), "123456");
        QCOMPARE(m_panel->resultLabel->text(), "Prüfung OK.");
        // The protocol generated for the sample record has 13 lines, "Sichtkontrolle" first.
        QCOMPARE(m_panel->lineGrid->rowCount(), 13);
        QCOMPARE(m_panel->lineGrid->item(0, 0)->text(), "Sichtkontrolle");
        QVERIFY(m_panel->storeButton->isEnabled());
        QVERIFY(m_panel->exportButton->isEnabled());

        m_panel->showRunning();
        QCOMPARE(m_panel->height(), TestStatusPanel::RunningHeight);
        QVERIFY(m_panel->strip->isVisible());
        // The previous result's buttons would act on it during the new test.
        QVERIFY(!m_panel->storeButton->isEnabled());
        QVERIFY(!m_panel->exportButton->isEnabled());
    }

    // A shorter or empty result shows only its own lines; without lines there is nothing to store.
    void resultLines()
    {
        m_panel->showRunning();
        m_panel->showResult(liveResult(false));
        QCOMPARE(m_panel->resultLabel->text(), "Prüfung nicht OK!");
        LiveTestResult empty = liveResult();
        // Only the lines are removed; the record itself still says passed.
        empty.rows.clear();
        m_panel->showResult(empty);
        QCOMPARE(m_panel->lineGrid->rowCount(), 0);
        QVERIFY(!m_panel->storeButton->isEnabled());
        QVERIFY(!m_panel->exportButton->isEnabled());
    }

    void storeSignedIn()
    {
        m_selection.signedInInspectorId = 1;
        m_selection.signedInInspectorKey = "JM";
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        m_panel->storeButton->click();
        QCOMPARE(m_signIns, 0);
        QVERIFY(!m_panel->storeButton->isEnabled());
        QCOMPARE(m_panel->inspectorLabel->text(), "JM");
        // Stored as the fourth test of device 1 under the signed-in inspector 1, not the tester
        // "7" in the record, and the label switches to that inspector's key.
        QCOMPARE(storedTests(), "4");
        QCOMPARE(committed("SELECT ID_PRUEFER FROM T_PDATEN WHERE ID_PID = 1 AND ID_PIDIND = 4"), QStringList{"1"});
    }

    // "Etikett drucken..." is offered once the test is stored and prints its device's label
    // through the label printing the program wires in.
    void labelOnceStored()
    {
        QTemporaryDir config;
        // Points the per-user configuration location at a throwaway directory for the label
        // printing that follows.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // The label button stays hidden until a printer callback has been set.
        QVERIFY(m_panel->labelButton->isHidden());
        m_panel->setLabelPrinter(
            [this](QWidget* parent, int idPid) { labelprinting::showForDeviceList(*m_module, idPid, parent); });
        m_selection.signedInInspectorId = 1;
        m_selection.signedInInspectorKey = "JM";
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        QVERIFY(!m_panel->labelButton->isEnabled());
        m_panel->storeButton->click();
        QVERIFY(m_panel->labelButton->isEnabled());
        ModalAnswers answers;
        int pages = 0;
        // Handlers are used in the order the dialogs come up: first the input dialog is accepted,
        // then the preview's page count is read.
        answers.handleDialog([](QDialog& dialog) { dialog.accept(); });
        answers.handleDialog(
            [&pages](QDialog& dialog) { pages = static_cast<ReportPreviewWindow&>(dialog).pageCount(); });
        m_panel->labelButton->click();
        QCOMPARE(answers.dialogs(), (QStringList{"QInputDialog", "ReportPreviewWindow"}));
        QCOMPARE(pages, 1);
        // A new test takes the label button away again, like store and export.
        m_panel->showRunning();
        QVERIFY(!m_panel->labelButton->isEnabled());
    }

    // The list the device view was opened from shows the stored test at once, on the same device.
    void storedTestShowsInTheDeviceList()
    {
        m_selection.signedInInspectorId = 1;
        m_selection.signedInInspectorKey = "JM";
        DataSet& devices = m_module->deviceList;
        // The list cursor sits on device 6 before storing, so the later checks show whether the
        // list stays on that device.
        QVERIFY(devices.locate("ID", 6)); // "77  ", the last of the list
        m_module->setViewedDevice(6, "77");
        LiveTestResult failed = liveResult(false);
        const QDate today = QDate::currentDate();
        // Today's date in the record's packing, so the list's test date can be compared with
        // QDate::currentDate().
        failed.record.set_test_date(quint32(today.day()) << 16 | quint32(today.month()) << 21
                                    | quint32(today.year() - 2014) << 25);
        // Ties the result to the device row with ID 6.
        failed.deviceKey = 6;
        m_panel->showRunning();
        m_panel->showResult(failed);
        m_panel->storeButton->click();
        QCOMPARE(devices.field("ID").asInteger(), 6);
        QCOMPARE(devices.field("PDATUM").asDate(), today);
        // A failed test appears in the list as "nicht bestanden".
        QCOMPARE(devices.field("ERGTXT").asText(), "nicht bestanden");
    }

    // Nobody signed in: the login comes first; cancelled, nothing is stored and the button stays.
    void storeAsksForTheLogin_data()
    {
        QTest::addColumn<int>("signInAs");
        QTest::addColumn<QString>("tests");
        // 0 makes the login callback sign in nobody, as a cancelled login would; the count stays
        // at the seeded 3.
        QTest::newRow("cancelled") << 0 << "3";
        QTest::newRow("signed in") << 1 << "4";
    }
    void storeAsksForTheLogin()
    {
        QFETCH(int, signInAs);
        m_signInAs = signInAs;
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        m_panel->storeButton->click();
        QCOMPARE(m_signIns, 1);
        // Only a cancelled login leaves the button enabled for another try.
        QCOMPARE(m_panel->storeButton->isEnabled(), signInAs == 0);
        QTEST(storedTests(), "tests");
    }

    void closingEndsStoring()
    {
        ModalAnswers answers;
        // The discard question is answered Yes, so the unstored test is dropped.
        answers.answerMessage(QMessageBox::Yes); // "Verwerfen?"
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        m_panel->closeButton->click();
        QVERIFY(!m_panel->isVisible());
        QVERIFY(!m_panel->storeButton->isEnabled());
        // Closing ends storing but still leaves writing the file possible.
        QVERIFY(m_panel->exportButton->isEnabled());
        QCOMPARE(storedTests(), "3");
    }

    // "Beenden", Escape and the close box ask before a finished test is dropped, "Nein" being
    // the default; Enter goes to "Daten speichern". Nothing is lost by one key.
    void finishedTestIsNotDroppedByOneKey_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asks");
        QTest::newRow("Beenden") << "Beenden" << true;
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("close box") << "close" << true;
        QTest::newRow("Enter") << "Enter" << false;
    }
    void finishedTestIsNotDroppedByOneKey()
    {
        QFETCH(QString, how);
        QFETCH(bool, asks);
        ModalAnswers answers;
        // Only the three closing ways raise a question; it is answered No, so the panel must stay
        // open.
        if (asks)
            answers.answerMessage(QMessageBox::No);
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        if (how == "Beenden")
            m_panel->closeButton->click();
        else if (how == "Escape")
            QTest::keyClick(m_panel.get(), Qt::Key_Escape);
        else if (how == "close")
            m_panel->close();
        else
            QTest::keyClick(m_panel.get(), Qt::Key_Return);
        QVERIFY(m_panel->isVisible());
        QVERIFY(m_panel->storeButton->isEnabled());
        // Every queued answer was consumed, so the question really came up where expected.
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.messages().size(), asks ? 1 : 0);
        if (asks) {
            const Modal::Message& question = answers.messages().first();
            QCOMPARE(question.text, "Die Prüfung ist nicht gespeichert. Verwerfen?");
            QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(question.defaultButton, QMessageBox::No);
        } else {
            QCOMPARE(m_signIns, 1); // "Daten speichern" asked for the inspector; cancelled
        }
        // None of the four ways stored anything.
        QCOMPARE(storedTests(), "3");
    }

    // Stored or written to a file, the test is kept: closing asks nothing.
    void keptTestClosesWithoutAsking_data()
    {
        QTest::addColumn<bool>("store");
        QTest::newRow("stored") << true;
        QTest::newRow("written") << false;
    }
    void keptTestClosesWithoutAsking()
    {
        QFETCH(bool, store);
        m_selection.signedInInspectorId = 1;
        m_selection.signedInInspectorKey = "JM";
        ModalAnswers answers;
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        (store ? m_panel->storeButton : m_panel->exportButton)->click();
        // No answer is queued, so any question raised here would show up in the messages checked
        // below.
        QTest::keyClick(m_panel.get(), Qt::Key_Escape);
        QVERIFY(!m_panel->isVisible());
        QCOMPARE(answers.messages().size(), 0);
        // Only storing adds a row; writing the file leaves the count at 3.
        QCOMPARE(storedTests(), store ? "4" : "3");
    }

    void exportWritesTheFile()
    {
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        m_panel->exportButton->click();
        QVERIFY(!m_panel->exportButton->isEnabled());
        QFile file(m_exportBase->filePath("Daten/123456.DAT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds exactly the bytes toBytes gives for the same record, rebuilt by
        // liveResult.
        QCOMPARE(file.readAll(), liveResult().record.toBytes());
        QVERIFY(m_panel->exportLabel->text().contains("123456.DAT"));
    }

    // A file that cannot be written is reported with its path; the button stays for another try.
    void exportFailure()
    {
        QTemporaryDir base;
        // A plain file takes the folder's name, so creating the folder must fail.
        QFile blocker(base.filePath("Daten")); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The export folder is this file's path, so Daten/123456.DAT cannot be written beneath it.
        m_panel->setExportFolder(blocker.fileName());
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        m_panel->showRunning();
        m_panel->showResult(liveResult());
        m_panel->exportButton->click();
        // After the failure the button stays enabled so the user can try again.
        QVERIFY(m_panel->exportButton->isEnabled());
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY(answers.messages().first().text.contains(base.filePath("Daten/123456.DAT")));
    }

    void messagesKeepTheirTitles()
    {
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok).answerMessage(QMessageBox::Ok);
        // A carriage return in the text must reach the message box as a line break.
        m_panel->showMessage(RemoteTestUi::Severity::Warning, "Der Tester steht\rnicht bereit");
        m_panel->showMessage(RemoteTestUi::Severity::Note, "Hinweistext");
        // The Warning severity gets the title "Warnung", and Note gets "Hinweis".
        QCOMPARE(answers.messages().value(0).title, "Warnung");
        QCOMPARE(answers.messages().value(0).text, "Der Tester steht\nnicht bereit");
        QCOMPARE(answers.messages().value(1).title, "Hinweis");
    }
};

QX_TEST_MAIN(TestTestStatusPanel)
#include "tst_teststatuspanel.moc"
