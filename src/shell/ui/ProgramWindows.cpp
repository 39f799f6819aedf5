/*
 * Creates the windows and modules that last the whole run, in their declared order, and wires them
 * together. The main window comes first and runs the database selection, then the data module, the
 * editors, the device and protocol windows, the import interface, the login dialog, the status
 * panel and the tester link. The constructor attaches the data module to the main window and
 * registers factories, so each list is built anew per command while the editors and the device
 * window are shared. The destructor removes the windows before the data module.
 */
#include "shell/ui/ProgramWindows.h"

#include "gui/ErrorDisplay.h"
#include "gui/ExportFolder.h"
#include "gui/Modal.h"
#include "import/ImportRun.h"
#include "import/ui/WindowImportUi.h"
#include "link/RemoteTest.h"
#include "link/TesterLink.h"
#include "link/ui/RemoteTestControls.h"
#include "link/ui/TestStatusPanel.h"
#include "masterdata/ui/ContractorEditor.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/CustomerListWindow.h"
#include "masterdata/ui/DeviceListWindow.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/DeviceTypeListWindow.h"
#include "masterdata/ui/DeviceWindow.h"
#include "masterdata/ui/InspectorEditor.h"
#include "masterdata/ui/InspectorListWindow.h"
#include "masterdata/ui/LocationWindow.h"
#include "masterdata/ui/WindowRecordEditors.h"
#include "reports/ui/LabelPrinting.h"
#include "reports/ui/ProtocolBatchDialog.h"
#include "reports/ui/ProtocolWindow.h"
#include "reports/ui/SummaryWindow.h"
#include "shell/ui/LoginDialog.h"
#include "shell/ui/MainWindow.h"

// Members initialise in their declared order, and selection is declared before mainWindow, so the
// reference the main window keeps already exists; the main window's constructor runs the selection
// dialog before the data module exists.
ProgramWindows::ProgramWindows(const QString& databaseFolder)
    : mainWindow(std::make_unique<MainWindow>(selection, databaseFolder))
    , dataModule(std::make_unique<DataModule>())
    , customerEditor(std::make_unique<CustomerEditor>(*dataModule))
    , deviceTypeEditor(std::make_unique<DeviceTypeEditor>(*dataModule))
    , inspectorEditor(std::make_unique<InspectorEditor>(*dataModule))
    , locationChooser(std::make_unique<LocationWindow>(*dataModule, selection, mainWindow.get()))
    , deviceWindow(std::make_unique<DeviceWindow>(*dataModule, selection, *locationChooser,
                                                  [this] {
                                                      // The device window's device-type list is built anew
                                                      // on each request and is parented to the main
                                                      // window.
                                                      return std::make_unique<DeviceTypeListWindow>(
                                                          *dataModule, selection, *deviceTypeEditor, mainWindow.get());
                                                  }))
    , protocolWindow(std::make_unique<ProtocolWindow>(*dataModule, selection, mainWindow.get()))
    , recordEditors(std::make_unique<WindowRecordEditors>(*customerEditor, *deviceTypeEditor, *inspectorEditor))
    , importUi(std::make_unique<WindowImportUi>(mainWindow.get()))
    , loginDialog(std::make_unique<LoginDialog>(*dataModule, *recordEditors, selection, mainWindow.get()))
    , statusPanel(std::make_unique<TestStatusPanel>(
          *dataModule, selection, [this] { signIn(); }, mainWindow.get()))
    , testerLink(std::make_unique<TesterLink>())
    , remoteTest(std::make_unique<RemoteTest>(*testerLink, *dataModule, *statusPanel))
{
    mainWindow->attach(*dataModule);
    deviceWindow->addTestPageControls(
        new RemoteTestControls(*dataModule, selection, *testerLink, *remoteTest, deviceWindow.get()));
    deviceWindow->setProtocolOpener([this] { Modal::exec(*protocolWindow); });
    // One label printer serves both the device window and the status panel; it holds the data
    // module by reference, so the module must outlive both.
    const auto printLabel
        = [&dm = *dataModule](QWidget* parent, int idPid) { labelprinting::showForDeviceList(dm, idPid, parent); };
    deviceWindow->setLabelPrinter(printLabel);
    statusPanel->setLabelPrinter(printLabel);
    registerWindows();
}

ProgramWindows::~ProgramWindows()
{
    // Windows go before the data module they are bound to.
    loginDialog.reset();
    importUi.reset();
    recordEditors.reset();
    protocolWindow.reset();
    deviceWindow.reset(); // its remote-test controls use the link and the test
    remoteTest.reset();
    testerLink.reset();
    statusPanel.reset();
    locationChooser.reset();
    inspectorEditor.reset();
    deviceTypeEditor.reset();
    customerEditor.reset();
    // dataModule is not reset here, so member destruction frees it after this body and after all
    // windows; selection goes last.
    mainWindow.reset();
}

void ProgramWindows::registerWindows()
{
    DataModule& dm = *dataModule;
    QWidget* main = mainWindow.get();
    // Each factory runs once per command and captures this, so it uses the editors and the device
    // window owned here at the moment it runs.
    mainWindow->setWindow(MainWindow::Command::Customers, [this, &dm, main] {
        return std::make_unique<CustomerListWindow>(dm, *customerEditor, main);
    });
    mainWindow->setWindow(MainWindow::Command::DeviceTypes, [this, &dm, main] {
        return std::make_unique<DeviceTypeListWindow>(dm, selection, *deviceTypeEditor, main);
    });
    mainWindow->setWindow(MainWindow::Command::Inspectors,
                          [this, &dm] { return std::make_unique<InspectorListWindow>(dm, *inspectorEditor); });
    mainWindow->setWindow(MainWindow::Command::DeviceList, [this, &dm, main] {
        // Every new device list gets its report commands before it is returned.
        auto list = std::make_unique<DeviceListWindow>(dm, selection, *deviceWindow, main);
        addReportCommands(*list, dm);
        return list;
    });
    mainWindow->setWindow(MainWindow::Command::Locations,
                          [this, &dm, main] { return std::make_unique<LocationWindow>(dm, selection, main); });
    mainWindow->setWindow(MainWindow::Command::Contractor, [&dm] { return std::make_unique<ContractorEditor>(dm); });
    mainWindow->setImport([this] { runImport(); });
    mainWindow->setLogin([this] { Modal::exec(*loginDialog); });
}

void ProgramWindows::addReportCommands(DeviceListWindow& list, DataModule& module)
{
    using Command = DeviceListWindow::ListCommand;
    list.setListCommand(Command::Summary, [&module](QWidget* parent) { SummaryWindow::runOverview(module, parent); });
    // The folder chosen last is offered at the next "PDF-Protokolle".
    list.setListCommand(Command::Protocols, [&module, folder = exportfolder::remembered()](QWidget* parent) mutable {
        ProtocolBatchDialog::runOverDeviceList(module, folder, parent);
    });
    list.setListCommand(Command::Labels,
                        [&module](QWidget* parent) { labelprinting::showForDeviceList(module, 0, parent); });
}

void ProgramWindows::signIn()
{
    // The main window's label is refreshed after the dialog, however the dialog ends.
    Modal::exec(*loginDialog);
    mainWindow->showSignedIn();
}

void ProgramWindows::runImport()
{
    try {
        // A failing import is shown over the main window and does not end the program.
        ImportRun(*dataModule, *recordEditors, *importUi).run();
    } catch (const std::exception& e) {
        showError(mainWindow.get(), e);
    }
}
