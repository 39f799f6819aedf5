#pragma once

#include "gui/ListWindow.h"

class DataModule;
class DeviceTypeEditor;
struct WindowSelection;

/// "Gerätetypenliste": the device types; creates new ones and opens the editor. Also serves the
/// device view as a chooser through selectedDevTypeId.
class DeviceTypeListWindow : public ListWindow
{
    Q_OBJECT
public:
    DeviceTypeListWindow(DataModule& module, WindowSelection& selection, DeviceTypeEditor& editor, QWidget* mainWindow,
                         QWidget* parent = nullptr);

    void newType();  // "Neu" and the navigator's insert
    void editType(); // "Ändern", the navigator's edit and a double-click

private:
    DataModule& m_module;
    WindowSelection& m_selection;
    DeviceTypeEditor& m_editor;
};
