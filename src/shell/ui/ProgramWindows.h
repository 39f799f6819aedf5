#pragma once

#include "data/DataModule.h"
#include "gui/WindowSelection.h"

#include <memory>

class MainWindow;
class CustomerEditor;
class DeviceListWindow;
class DeviceTypeEditor;
class DeviceWindow;
class LocationWindow;
class InspectorEditor;
class LoginDialog;
class RemoteTest;
class TesterLink;
class TestStatusPanel;
class ProtocolWindow;
class WindowImportUi;
class WindowRecordEditors;

/// The windows and modules that live for the whole run, created in their fixed order: the main
/// window first (it asks for the database), then the data module, then the editors that lists and
/// the import share. Lists are created afresh whenever the main window opens one.
class ProgramWindows
{
public:
    explicit ProgramWindows(const QString& databaseFolder);
    ~ProgramWindows();

    WindowSelection selection;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<DataModule> dataModule;
    std::unique_ptr<CustomerEditor> customerEditor;
    std::unique_ptr<DeviceTypeEditor> deviceTypeEditor;
    std::unique_ptr<InspectorEditor> inspectorEditor;
    std::unique_ptr<LocationWindow> locationChooser; // the device view's
    std::unique_ptr<DeviceWindow> deviceWindow;
    std::unique_ptr<ProtocolWindow> protocolWindow;
    std::unique_ptr<WindowRecordEditors> recordEditors;
    std::unique_ptr<WindowImportUi> importUi;
    std::unique_ptr<LoginDialog> loginDialog;
    std::unique_ptr<TestStatusPanel> statusPanel;
    std::unique_ptr<TesterLink> testerLink;
    std::unique_ptr<RemoteTest> remoteTest;

    /// "Daten einlesen".
    void runImport();
    /// "Anmelden...", also asked for by storing a remote test with nobody signed in.
    void signIn();

    /// The device list's "Listen" commands that run windows of the reports.
    static void addReportCommands(DeviceListWindow& list, DataModule& module);

private:
    void registerWindows();
};
