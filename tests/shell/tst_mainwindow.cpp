// The program's windows as the entry point creates them: the selection at start, the activation
// with its commit, the lists opened from the main window and the import from the menu.
#include "gui/DataNavigator.h"
#include "import/ui/ImportProgressWindow.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/CustomerListWindow.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/InspectorEditor.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/LoginDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "support/DatFileBuilder.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"
#include "support/windows/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

class TestMainWindow : public QObject, private ProgramFixture
{
    Q_OBJECT

    /// Starts the program's windows; the selection dialog gets the path (null: "Abbrechen").
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        // The edit takes the focus before the keys are typed, as when a user clicks into it first.
        edit->setFocus();
        typeText(edit, text);
    }

private slots:
    // QtTest runs init and cleanup around each test function, so every test gets a setup and a
    // teardown of its own from the fixture.
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(); }

    void cancelledSelectionEndsTheProgram()
    {
        // A null path makes the selection dialog be cancelled; the main window then stays hidden
        // and the selection is the only dialog shown.
        MainWindow& main = startProgram(QString());
        QVERIFY(!main.isVisible());
        QCOMPARE(m_answers->dialogs(), QStringList{"DatabaseSelectionDialog"});
    }

    void commandsOfWindowsThatExist()
    {
        // The database label shows only the file name of the chosen path, and the buttons of all
        // five lists are shown.
        MainWindow& main = startProgram(m_db->path());
        QCOMPARE(main.windowTitle(), "Kolvar Protokollsoftware QX prima / varia");
        QCOMPARE(main.databaseLabel->text(), "test.fdb");
        QVERIFY(main.customersButton->isVisible());
        QVERIFY(main.deviceTypesButton->isVisible());
        QVERIFY(main.inspectorsButton->isVisible());
        QVERIFY(main.deviceListButton->isVisible());
        QVERIFY(main.locationsButton->isVisible());
    }

    // "Anmelden..." opens the login; the window then shows who signed in.
    void signInFromTheMenu()
    {
        // One inspector with short name JM, which the login below finds even though the user types
        // it in lower case.
        m_db->exec({"INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, PRAN) VALUES (1, 'JM', 'Meier', 294)"});
        MainWindow& main = startProgram(m_db->path());
        QCOMPARE(main.inspectorLabel->text(), "niemand");
        // The handler is queued before the trigger because the login dialog is modal: it runs
        // while actionLogin->trigger() waits for the dialog.
        m_answers->handleDialog([&](QDialog& dialog) {
            auto& login = static_cast<LoginDialog&>(dialog);
            QCOMPARE(login.windowTitle(), "Benutzeranmeldung");
            typeInto(login.userEdit, "jm");
            QTest::keyClick(login.userEdit, Qt::Key_Return);
            typeInto(login.passwordEdit, "abc");
            QTest::keyClick(login.passwordEdit, Qt::Key_Return);
        });
        QVERIFY(main.actionLogin->isEnabled());
        main.actionLogin->trigger();
        // The label shows the stored short name, not the typed text, and the shared selection
        // records the inspector's ID.
        QCOMPARE(main.inspectorLabel->text(), "JM");
        QCOMPARE(m_windows->selection.signedInInspectorId, 1);
    }

    void closingAListCommitsWhatItPosted()
    {
        MainWindow& main = startProgram(m_db->path());
        // Handlers answer dialogs in the order they open: clicking Insert in the list opens the
        // customer editor, which the second handler answers before dialog.accept() closes the
        // list.
        m_answers->handleDialog([&](QDialog& dialog) {
            // While the list is open the main window is minimized; it is restored once the list
            // closes.
            QVERIFY(main.isMinimized());
            auto& list = static_cast<CustomerListWindow&>(dialog);
            list.navigator()->button(DataNavigator::Insert)->click();
            dialog.accept();
        });
        m_answers->handleDialog([&](QDialog&) {
            typeInto(m_windows->customerEditor->edit("NACHNAME"), "Jürgen");
            m_windows->customerEditor->okButton->click();
        });
        // The click returns only after both queued handlers have run and the list has closed.
        main.customersButton->click();
        QVERIFY(!main.isMinimized());
        QCOMPARE(main.databaseLabel->text(), "test.fdb");
        // Another connection sees the customer: the reactivation committed it.
        QCOMPARE(m_db->column("SELECT NACHNAME FROM T_ADRESSEN"), QStringList{"Jürgen"});
    }

    void missingDatabaseFileIsReportedOnceAndAnotherCanBeChosen()
    {
        // The file is there when it is chosen and gone when the main window opens it.
        const QString missing = m_folder->filePath("fehlt.fdb");
        // An empty file is enough for the selection dialog to accept the path; the handler deletes
        // it after OK, before the main window opens it.
        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_answers->handleDialog([&](QDialog& dialog) {
            auto& selection = static_cast<DatabaseSelectionDialog&>(dialog);
            selection.pathEdit->setText(missing);
            selection.okButton->click();
            QVERIFY(QFile::remove(missing));
        });
        // The error box about the missing file is answered with OK; messages() records each box
        // that was shown.
        m_answers->answerMessage(QMessageBox::Ok);
        m_windows = std::make_unique<ProgramWindows>(m_folder->path());
        MainWindow& main = *m_windows->mainWindow;
        main.show();
        // Activation tries to open the chosen file and fails; only the database choice and Quit
        // stay usable, and the data commands are disabled.
        main.ensureActivated();
        QCOMPARE(m_answers->messages().size(), 1);
        const Modal::Message& message = m_answers->messages().first();
        QCOMPARE(message.title, "Error");
        QCOMPARE(message.text, QString("Die Datei \"%1\" wurde nicht gefunden.").arg(missing));
        QVERIFY(message.details.contains("I/O error"));
        QVERIFY(!main.customersButton->isEnabled());
        QVERIFY(!main.actionImport->isEnabled());
        QVERIFY(main.actionChooseDatabase->isEnabled());
        QVERIFY(main.actionQuit->isEnabled());
        // The focus comes back when the box closes: no second box.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&main);
        main.ensureActivated();
        QCOMPARE(m_answers->messages().size(), 1);
        QVERIFY(main.isVisible()); // the program goes on

        m_answers->handleDialog([&](QDialog& dialog) {
            auto& selection = static_cast<DatabaseSelectionDialog&>(dialog);
            // Not proposed again: the dialog says it is gone.
            QCOMPARE(selection.pathEdit->text(), "");
            QVERIFY(selection.missingLabel->text().contains(missing));
            selection.pathEdit->setText(m_db->path());
            selection.okButton->click();
        });
        // Choosing again shows the selection with an empty path field and the missing file named
        // in missingLabel; a valid path enables the commands again.
        main.actionChooseDatabase->trigger();
        QCOMPARE(main.databaseLabel->text(), "test.fdb");
        QVERIFY(main.customersButton->isEnabled());
        QVERIFY(main.actionImport->isEnabled());
    }

    void importFromTheMenuCreatesACustomerAndAnInspectorThroughTheEditors()
    {
        // Two records with the same device type, customer number K-77 and inspector JM, in a
        // subfolder whose path the import stores.
        const QString dat = m_folder->filePath("Messe/tester.DAT");
        QDir().mkpath(m_folder->filePath("Messe"));
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("PID-1", "WASSERKOCHER", "K-77", "JM"),
                          testerRecord("PID-2", "WASSERKOCHER", "K-77", "JM")})
                    .writeTo(dat));
        // The device type already exists with ID 2, so the import only has to create the customer
        // and the inspector, each through its editor.
        m_db->exec(
            {"INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (2, 'WASSERKOCHER', 0, 0, 0)"});
        MainWindow& main = startProgram(m_db->path());
        // The import's file dialog is answered with the DAT path; fileRequests() keeps its filter
        // for the check below.
        m_answers->chooseFile(dat);
        m_answers->handleDialog([&](QDialog&) {
            // A row the import created: "Abbrechen" would fail its record.
            QCOMPARE(m_windows->customerEditor->editMode(), recordediting::EditMode::None);
            QCOMPARE(m_windows->customerEditor->edit("KUNDENNR")->text(), "K-77");
            typeInto(m_windows->customerEditor->edit("NACHNAME"), "Jürgen Schäfer");
            m_windows->customerEditor->okButton->click();
        });
        m_answers->handleDialog([&](QDialog&) {
            // As for the customer, the editor shows the inspector row the import created rather
            // than a new insert.
            QCOMPARE(m_windows->inspectorEditor->editMode(), recordediting::EditMode::None);
            QCOMPARE(m_windows->inspectorEditor->edit("PRNAMEKURZ")->text(), "JM");
            typeInto(m_windows->inspectorEditor->edit("NACHNAME"), "Maier");
            m_windows->inspectorEditor->okButton->click();
        });
        m_answers->handleDialog([&](QDialog& dialog) {
            auto* final = qobject_cast<ImportProgressWindow*>(&dialog);
            QVERIFY2(final, qPrintable(m_answers->dialogs().join(", ")));
            // The caption is compared with its double space as the window shows it; the progress
            // bar is hidden once the import has ended.
            QCOMPARE(final->countCaption->text(), "Es wurden 2  Datensätze importiert");
            QVERIFY(final->progressBar->isHidden());
            final->closeButton->click();
        });
        main.actionImport->trigger();
        QCOMPARE(m_answers->fileRequests().size(), 1);
        QVERIFY(m_answers->fileRequests().first().filter.contains("*.DAT"));
        // Activating again commits the import, so the test's own connection can read the rows
        // below.
        main.activateDatabase();
        QCOMPARE(m_db->column("SELECT NACHNAME FROM T_ADRESSEN WHERE KUNDENNR = 'K-77'"),
                 QStringList{"Jürgen Schäfer"});
        QCOMPARE(m_db->column("SELECT NACHNAME FROM T_PRUEFER WHERE PRNAMEKURZ = 'JM'"), QStringList{"Maier"});
        // One T_PDATEN row for each of the two records.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"2"});
        QCOMPARE(m_answers->dialogs(),
                 (QStringList{"DatabaseSelectionDialog", "CustomerEditor", "InspectorEditor", "ImportProgressWindow"}));
        // Folder row 0 holds the folder the DAT file was imported from.
        QCOMPARE(m_db->column("SELECT ORDNER FROM T_ORDNER WHERE ID = 0"), QStringList{m_folder->filePath("Messe")});
    }
};

QX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
