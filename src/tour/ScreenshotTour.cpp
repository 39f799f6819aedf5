/*
 * Takes a PNG of each program window into a folder while driving the program without a user.
 * install replaces the Modal dialog and message hooks, so each modal window opened through Modal
 * is shown, grabbed and accepted rather than waiting for input. run then triggers the main
 * window's commands one after another. Each list or dialog they open comes back through the dialog
 * hook, which passes it by object name along visitList, visitDeviceWindows and visitReportWindows.
 * m_windows is set only while run is active, so a dialog before that (the database selection at
 * start) is handled by the hook alone. The destructor removes both hooks.
 */
#include "tour/ScreenshotTour.h"

#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "gui/Modal.h"
#include "import/ui/ImportProgressWindow.h"
#include "link/ui/TestStatusPanel.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/DeviceFilterDialog.h"
#include "masterdata/ui/DeviceListWindow.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/DeviceWindow.h"
#include "masterdata/ui/InspectorEditor.h"
#include "masterdata/ui/LocationWindow.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ResultTextLookup.h"
#include "reports/ui/CommentDialog.h"
#include "reports/ui/OrderNumberDialog.h"
#include "reports/ui/ProtocolBatchDialog.h"
#include "reports/ui/ProtocolWindow.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "reports/ui/SummaryWindow.h"
#include "shell/DemoDatabase.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/LoginDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "shell/ui/ServerLoginDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {
// Runs a nested event loop for 300 ms so that pending show, layout and paint events are delivered
// before a grab; without it a window just shown or switched to another page can be captured half
// drawn.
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
    // Creates the output folder together with any missing parents, so the later saves have a
    // folder to write into.
    m_folder.mkpath(".");
}

ScreenshotTour::~ScreenshotTour()
{
    // Both hooks are cleared because the dialog hook captures this; a Modal call after the tour is
    // gone would otherwise reach a dead object.
    Modal::setDialogHook({});
    Modal::setMessageHook({});
}

void ScreenshotTour::save(QWidget& window, const QString& name)
{
    // The image format follows the ".png" suffix; the file goes directly into the output folder
    // under the given name.
    settle();
    window.grab().save(m_folder.filePath(name + ".png"));
}

void ScreenshotTour::showAndSave(QWidget& window, const QString& name)
{
    // Raised so nothing covers it, and hidden again afterwards, so a window that is not modal does
    // not stay open behind the later shots.
    window.show();
    window.raise();
    save(window, name);
    window.hide();
}

void ScreenshotTour::install()
{
    // The summary asks whether to take every device; the tour takes them all.
    Modal::setMessageHook([](const Modal::Message& message) {
        // A message that offers No gets No, and any other gets Ok; a Yes/No question therefore
        // answers No, and a plain notice is confirmed.
        return message.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
    // No exec runs, so the dialog is only shown for the grab and hidden again, and returning
    // Accepted lets the caller go on as if the user had confirmed. The selection dialog's OK is
    // clicked so that its own handling of the choice runs. Other dialogs are visited only once run
    // has set m_windows.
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
    // Each visitor checks its object names, and any name it does not know goes on to the next
    // visitor, so every window passes through one chain; a name that no visitor knows is only
    // accepted.
    const QString name = list.objectName();
    DataModule& dm = *windows.dataModule;
    if (name == "CustomerListWindow") {
        save(list, "03-kundenliste");
        showAndSave(*windows.customerEditor, "04-kunden");
    } else if (name == "DeviceTypeListWindow") {
        save(list, "05-geraetetypenliste");
        // locate moves the deviceTypes cursor, and the ID read on the next line is taken from that
        // current record.
        dm.deviceTypes.locate("ID", 5); // a type with heating elements
        DeviceTypeEditor& editor = *windows.deviceTypeEditor;
        editor.setDeviceType(recordediting::EditMode::Edit, dm.deviceTypes.field("ID").asInteger());
        editor.pages->setCurrentIndex(0);
        showAndSave(editor, "06-geraetetyp-geraetedaten");
        editor.pages->setCurrentIndex(1);
        showAndSave(editor, "07-geraetetyp-prueffolge");
        // Back to the first page, so the editor is left as it would be opened later.
        editor.pages->setCurrentIndex(0);
    } else if (name == "InspectorListWindow") {
        save(list, "08-liste-pruefer");
        showAndSave(*windows.inspectorEditor, "09-eingabe-pruefer");
    } else {
        visitDeviceWindows(windows, list);
    }
}

void ScreenshotTour::visitDeviceWindows(ProgramWindows& windows, QWidget& window)
{
    const QString name = window.objectName();
    if (name == "DeviceListWindow") {
        auto& list = static_cast<DeviceListWindow&>(window);
        save(list, "12-geraeteliste");
        // The parent of each action is taken as its menu. The menu pops up at a fixed point over
        // the list, is grabbed, and is hidden again, and the picture's name follows the action.
        for (QAction* entry : {list.dueAction, list.csvAction}) {
            auto* menu = static_cast<QMenu*>(entry->parent());
            menu->popup(list.mapToGlobal(QPoint(40, 20)));
            save(*menu, entry == list.dueAction ? "12c-menue-listen" : "12d-menue-datenexport");
            menu->hide();
        }
        // trigger runs synchronously; any modal dialog it opens is taken by the hook and accepted
        // before the filtered list is saved.
        list.dueAction->trigger();
        save(list, "12b-geraeteliste-faellig");
        // The due filter goes again before the other device windows; the list's own copy of it
        // ends with the list.
        DataSet& devices = windows.dataModule->deviceList;
        // The condition is dropped while the set is closed, and open runs the query again without
        // it, so the filter dialog, device window and summary that follow see every device.
        devices.close();
        devices.clearSelectCondition();
        devices.open();
        list.openFilter();
        // The cursor goes to the first device so that openDevice opens that one.
        windows.dataModule->deviceList.first();
        // Each of these calls opens a modal window that comes back into this chain through the
        // dialog hook, so the visits nest, and each call returns only after its window has been
        // visited.
        list.openDevice();
        list.summaryAction->trigger();
        list.protocolsAction->trigger();
    } else if (name == "ProtocolBatchDialog") {
        auto& batch = static_cast<ProtocolBatchDialog&>(window);
        // This path and the one-file choice appear only in the picture.
        batch.folderEdit->setText(QDir::home().filePath("Protokolle"));
        batch.oneFileButton->setChecked(true);
        save(batch, "29-pdf-protokolle");
        // The run itself writes into a folder that goes with the tour.
        batch.folderEdit->setText(m_scratch.path());
    } else if (name == "dueDaysDialog") {
        save(window, "12a-faellige-pruefungen");
    } else if (name == "DeviceFilterDialog") {
        auto& filter = static_cast<DeviceFilterDialog&>(window);
        // Row 3 of the filter is set to a range search with a start value, so the shot shows a
        // filled-in filter.
        filter.controls(3).searchType->setCurrentIndex(DeviceFilterDialog::Range);
        filter.controls(3).from->setText("1.1.2025");
        save(filter, "13-filter-geraeteliste");
    } else if (name == "DeviceWindow") {
        auto& device = static_cast<DeviceWindow&>(window);
        save(device, "14-geraet");
        device.pages->setCurrentIndex(2);
        save(device, "14a-geraet-verlauf");
        device.pages->setCurrentIndex(1);
        save(device, "15-geraet-protokolle");
        // The first test is made current and its row activated, which acts on row 0 of the test
        // grid as a user would. The page is then set back to the first one before the location is
        // changed.
        windows.dataModule->deviceTests.first();
        emit device.testGrid->rowActivated(0);
        device.pages->setCurrentIndex(0);
        device.changeLocation();
    } else if (name == "LocationWindow") {
        auto& locations = static_cast<LocationWindow&>(window);
        // The same window serves as plain list and as selection, and the selection's current
        // location ID tells which of the two is open.
        const bool plainList = windows.selection.currentLocationId == LocationWindow::PlainList;
        save(locations, plainList ? "17-standorte" : "16-standort-auswahl");
        if (plainList) {
            // Insert starts a new record for the picture only, and cancelEntry drops it again, so
            // nothing is stored.
            locations.navigator->trigger(DataNavigator::Insert);
            save(locations, "18-standort-neu");
            locations.cancelEntry();
        }
    } else if (name == "ContractorEditor") {
        save(window, "19-auftragnehmer");
    } else {
        visitReportWindows(window);
    }
}

void ScreenshotTour::visitReportWindows(QWidget& window)
{
    const QString name = window.objectName();
    if (name == "OrderNumberDialog") {
        // Asked once during "PDF-Protokolle", in front of its progress window.
        QWidget* list = window.parentWidget();
        if (auto* progress = list ? list->findChild<QProgressDialog*>("protocolBatchProgress") : nullptr)
            save(*progress, "30-pdf-protokolle-fortschritt");
    } else if (name == "ProtocolWindow") {
        auto& protocol = static_cast<ProtocolWindow&>(window);
        save(protocol, "22-anzeige-protokoll");
        // showProtocol opens the preview, which is visited through the hook; quitButton then
        // closes the protocol window.
        protocol.showProtocol();
        protocol.quitButton->click();
    } else if (name == "ReportPreviewWindow") {
        // The preview's parent tells which report it shows: under a SummaryWindow it is the
        // summary, otherwise a protocol.
        const bool summary = qobject_cast<SummaryWindow*>(window.parentWidget()) != nullptr;
        save(window, summary ? "25-vorschau-uebersicht" : "23-vorschau-protokoll");
    } else if (name == "SummaryWindow") {
        auto& summary = static_cast<SummaryWindow&>(window);
        save(summary, "24-zusammenstellung");
        // The report button opens the summary's preview through the hook, and reject then closes
        // the summary.
        summary.reportButton->click();
        summary.reject();
    }
}

void ScreenshotTour::visitRemoteTest(ProgramWindows& windows)
{
    TestStatusPanel& panel = *windows.statusPanel;
    // The panel is driven directly, with no tester attached: first the running state and a strip,
    // then a result built from the first demo record, with its rows generated from the database's
    // result texts.
    panel.showRunning();
    panel.showStrip({"Prüfung läuft!", TestStrip::Colour::Lime});
    save(panel, "26-status-pruefung");

    LiveTestResult result;
    result.record = demodatabase::sampleRecords().first();
    result.rows = generateProtocol(result.record, lookUpResultTexts(windows.dataModule->resultTexts));
    panel.showResult(result);
    save(panel, "27-status-pruefung-ergebnis");
    panel.hide();

    LoginDialog& login = *windows.loginDialog;
    login.show();
    // As for a new inspector, who enters the first password twice.
    login.userEdit->setText("JM");
    login.passwordEdit->setText("geheim");
    // The repeat field, its label and the hint are shown by hand so that the picture shows the
    // first login of a new inspector.
    login.repeatLabel->show();
    login.repeatEdit->show();
    login.repeatEdit->setText("geheim");
    login.hintLabel->show();
    save(login, "28-benutzeranmeldung");
    login.hide();
}

void ScreenshotTour::run(ProgramWindows& windows)
{
    // Set first, so that every dialog opened from here on is visited rather than only accepted.
    m_windows = &windows;
    QString serverPath;
    // The selection dialog is built here directly and shown without exec; the path typed into it
    // appears only in the picture.
    DatabaseSelectionDialog serverChoice(serverPath, GdsPathFile::defaultFolder(), nullptr);
    serverChoice.show();
    serverChoice.pathEdit->setText("buero-pc:/var/lib/firebird/3.0/data/qx.fdb");
    save(serverChoice, "01a-auswahl-server");
    serverChoice.hide();
    ServerLoginDialog login("buero-pc", "BUERO");
    showAndSave(login, "01b-anmeldung-server");
    MainWindow& main = *windows.mainWindow;
    save(main, "02-hauptfenster");
    // The demo's tests all lie years back; two devices due soon and one never tested show every
    // mark of the device list.
    Database& db = windows.dataModule->database;
    const QDate soon = QDate::currentDate().addDays(10);
    // Firebird subtracts an integer from a date in days, so each test of T_DATEN rows 2 and 3 gets
    // a date that lies the device's interval value before soon. For example, with INTVINT 365 the
    // date becomes 355 days before today.
    db.execute(QString("UPDATE T_PDATEN p SET PDATUM = DATE '%1' - (SELECT h.INTVINT FROM T_DATEN a JOIN T_DEVICE c"
                       " ON c.ID = a.ID_DEV JOIN T_INTERVALL h ON h.ID = c.ID_INTERV WHERE a.ID_DAT = p.ID)"
                       " WHERE p.ID IN (SELECT ID_DAT FROM T_DATEN WHERE ID IN (2, 3))")
                   .arg(soon.toString(Qt::ISODate)));
    db.execute("UPDATE T_DATEN SET ID_DAT = NULL WHERE ID = 5");
    // The list is read again so that it shows the changed test dates.
    windows.dataModule->deviceList.refresh();
    // Each command opens its list window, which is visited through the hook; each call returns
    // only after that whole chain of windows is done.
    main.run(MainWindow::Command::Customers);
    main.run(MainWindow::Command::DeviceTypes);
    main.run(MainWindow::Command::Inspectors);
    main.run(MainWindow::Command::DeviceList);
    main.run(MainWindow::Command::Locations);
    main.run(MainWindow::Command::Contractor);
    // These two dialogs are built here and shown without exec, so they are grabbed directly.
    OrderNumberDialog orderNumber;
    showAndSave(orderNumber, "20-auftragsnummer");
    CommentDialog comment;
    showAndSave(comment, "21-kommentar");

    visitRemoteTest(windows);

    // The progress window is set to a mid-import state by hand, and a second one shows the closing
    // message.
    ImportProgressWindow progress;
    progress.countLabel->setText("36");
    progress.progressBar->setValue(40);
    showAndSave(progress, "10-einlesen-daten");
    ImportProgressWindow final;
    final.showAsFinalMessage("Es wurden 36  Datensätze importiert");
    showAndSave(final, "11-einlesen-ende");
    // Cleared before quitting, so a dialog that still opens is only accepted; quit ends the event
    // loop that main is running.
    m_windows = nullptr;
    QApplication::quit();
}
