#pragma once

#include "gui/ListWindow.h"

class DataModule2;
class FrmDevInput;
struct SharedValues;

/// "Gerätetypenliste": the device types; creates new ones and opens the editor. Also serves the
/// device view as a chooser through selectedDevTypeId.
class FrmDevice : public ListWindow
{
    Q_OBJECT
public:
    FrmDevice(DataModule2& module, SharedValues& shared, FrmDevInput& editor, QWidget* mainWindow,
              QWidget* parent = nullptr);

    void newType();  // "Neu" and the navigator's insert
    void editType(); // "Ändern", the navigator's edit and a double-click

private:
    DataModule2& m_module;
    SharedValues& m_shared;
    FrmDevInput& m_editor;
};
