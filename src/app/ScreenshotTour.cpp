/*
 * Walks the program's windows and writes a PNG of each into one folder, then quits the
 * application. install hands Modal a hook that, for each dialog passed to it, shows the dialog,
 * captures it where needed and reports it as Accepted. The database selection dialog is saved and
 * confirmed through its Button1. Any other dialog goes to visitList, but only while run has set
 * m_windows. run captures the main window and triggers three Form1 commands, so install must come
 * before run; the destructor clears the hook again.
 */
#include "app/ScreenshotTour.h"

#include "data/DataModule2.h"
#include "gui/Modal.h"
#include "import/ui/FrmAnzDtnImp.h"
#include "masterdata/ui/Form4.h"
#include "masterdata/ui/FrmDevInput.h"
#include "masterdata/ui/FrmInpPruef.h"
#include "shell/ui/Form1.h"
#include "shell/ui/FrmSelDb.h"
#include "shell/ui/ProgramWindows.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {
// Spins a local event loop for 300 ms so pending paint and layout events run before a widget is
// grabbed; save calls it before every capture.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}
}

ScreenshotTour::ScreenshotTour(const QString& folder)
    : m_folder(folder)
{
    // Creates the target folder, including missing parents, so the saves that follow have
    // somewhere to write.
    m_folder.mkpath(".");
}

ScreenshotTour::~ScreenshotTour()
{
    // The hook captures this, so it is cleared before the object goes away; dialogs opened later
    // no longer reach a destroyed tour.
    Modal::setDialogHook({});
}

void ScreenshotTour::save(QWidget& window, const QString& name)
{
    settle();
    // grab renders the widget as it currently looks; the file lands in the folder as name plus
    // ".png".
    window.grab().save(m_folder.filePath(name + ".png"));
}

void ScreenshotTour::showAndSave(QWidget& window, const QString& name)
{
    // The window is visible only while it is captured and is hidden again afterwards, so each
    // capture starts from a hidden window.
    window.show();
    window.raise();
    save(window, name);
    window.hide();
}

void ScreenshotTour::install()
{
    // Each dialog is shown without a modal loop of its own and is always reported as Accepted.
    Modal::setDialogHook([this](QDialog& dialog) {
        dialog.show();
        if (auto* selection = qobject_cast<FrmSelDb*>(&dialog)) {
            save(dialog, "01-auswahl-datenbank");
            // The capture comes first, then Button1 is clicked so the selection goes ahead as if
            // the user had confirmed it.
            selection->Button1->click();
        } else if (m_windows) {
            // Other dialogs are only visited between run setting m_windows and clearing it again.
            visitList(*m_windows, dialog);
        }
        dialog.hide();
        return int(QDialog::Accepted);
    });
}

void ScreenshotTour::visitList(ProgramWindows& windows, QWidget& list)
{
    // Lists are told apart by objectName; a dialog with any other name is shown and accepted
    // without a capture.
    const QString name = list.objectName();
    DataModule2& dm = *windows.dataModule2;
    if (name == "Form3") {
        save(list, "03-kundenliste");
        showAndSave(*windows.form4, "04-kunden");
    } else if (name == "FrmDevice") {
        save(list, "05-geraetetypenliste");
        // The row with ID 5 is made current in IBDataSet3, and its ID is copied into the shared
        // selection before the editor is shown.
        dm.IBDataSet3.locate("ID", 5); // a type with heating elements
        windows.shared.selectedDevTypeId = dm.IBDataSet3.field("ID").asInteger();
        FrmDevInput& editor = *windows.frmDevInput;
        // The editor is captured on tab 0, then on tab 1, and is left on tab 0 afterwards.
        editor.PageControl1->setCurrentIndex(0);
        showAndSave(editor, "06-geraetetyp-geraetedaten");
        editor.PageControl1->setCurrentIndex(1);
        showAndSave(editor, "07-geraetetyp-prueffolge");
        editor.PageControl1->setCurrentIndex(0);
    } else if (name == "FrmPruef") {
        save(list, "08-liste-pruefer");
        showAndSave(*windows.frmInpPruef, "09-eingabe-pruefer");
    }
}

void ScreenshotTour::run(ProgramWindows& windows)
{
    // Setting m_windows lets the hook route list dialogs to visitList; it is cleared again before
    // quitting.
    m_windows = &windows;
    Form1& main = *windows.form1;
    save(main, "02-hauptfenster");
    // Any dialog these commands open through Modal passes through the hook and, with m_windows
    // set, into visitList.
    main.run(Form1::Command::Customers);
    main.run(Form1::Command::DeviceTypes);
    main.run(Form1::Command::Testers);

    // Both progress windows get fixed sample values only so they can be captured; they are
    // destroyed when run returns.
    FrmAnzDtnImp progress;
    progress.Label2->setText("36");
    progress.ProgressBar1->setValue(40);
    showAndSave(progress, "10-einlesen-daten");
    FrmAnzDtnImp final;
    final.showAsFinalMessage("Es wurden 36  Datensätze importiert");
    showAndSave(final, "11-einlesen-ende");
    m_windows = nullptr;
    // Ends the application's event loop once every capture has been written.
    QApplication::quit();
}
