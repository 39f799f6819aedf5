#include "tour/ScreenshotTour.h"

#include "data/DataModule.h"
#include "gui/Modal.h"
#include "import/ui/ImportProgressWindow.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/InspectorEditor.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/DatabaseSelectionDialog.h"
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
    m_folder.mkpath(".");
}

ScreenshotTour::~ScreenshotTour()
{
    Modal::setDialogHook({});
}

void ScreenshotTour::save(QWidget& window, const QString& name)
{
    settle();
    window.grab().save(m_folder.filePath(name + ".png"));
}

void ScreenshotTour::showAndSave(QWidget& window, const QString& name)
{
    window.show();
    window.raise();
    save(window, name);
    window.hide();
}

void ScreenshotTour::install()
{
    Modal::setDialogHook([this](QDialog& dialog) {
        dialog.show();
        if (auto* selection = qobject_cast<DatabaseSelectionDialog*>(&dialog)) {
            save(dialog, "01-auswahl-datenbank");
            selection->okButton->click();
        } else if (m_windows) {
            visitList(*m_windows, dialog);
        }
        dialog.hide();
        return int(QDialog::Accepted);
    });
}

void ScreenshotTour::visitList(ProgramWindows& windows, QWidget& list)
{
    const QString name = list.objectName();
    DataModule& dm = *windows.dataModule;
    if (name == "CustomerListWindow") {
        save(list, "03-kundenliste");
        showAndSave(*windows.customerEditor, "04-kunden");
    } else if (name == "DeviceTypeListWindow") {
        save(list, "05-geraetetypenliste");
        dm.deviceTypes.locate("ID", 5); // a type with heating elements
        DeviceTypeEditor& editor = *windows.deviceTypeEditor;
        editor.setDeviceType(recordediting::EditMode::Edit, dm.deviceTypes.field("ID").asInteger());
        editor.pages->setCurrentIndex(0);
        showAndSave(editor, "06-geraetetyp-geraetedaten");
        editor.pages->setCurrentIndex(1);
        showAndSave(editor, "07-geraetetyp-prueffolge");
        editor.pages->setCurrentIndex(0);
    } else if (name == "InspectorListWindow") {
        save(list, "08-liste-pruefer");
        showAndSave(*windows.inspectorEditor, "09-eingabe-pruefer");
    }
}

void ScreenshotTour::run(ProgramWindows& windows)
{
    m_windows = &windows;
    MainWindow& main = *windows.mainWindow;
    save(main, "02-hauptfenster");
    main.run(MainWindow::Command::Customers);
    main.run(MainWindow::Command::DeviceTypes);
    main.run(MainWindow::Command::Inspectors);

    ImportProgressWindow progress;
    progress.countLabel->setText("36");
    progress.progressBar->setValue(40);
    showAndSave(progress, "10-einlesen-daten");
    ImportProgressWindow final;
    final.showAsFinalMessage("Es wurden 36  Datensätze importiert");
    showAndSave(final, "11-einlesen-ende");
    m_windows = nullptr;
    QApplication::quit();
}
