#pragma once

#include "gui/ListWindow.h"

class DataModule;
class InspectorEditor;
struct SharedValues;

/// "Liste Prüfer": the inspectors in a grid with a navigator. A new inspector is entered in the editor
/// while the list stays usable.
class InspectorListWindow : public ListWindow
{
    Q_OBJECT
public:
    InspectorListWindow(DataModule& module, SharedValues& shared, InspectorEditor& editor, QWidget* parent = nullptr);

    void insertInspector();
    void editInspector();

private:
    DataModule& m_module;
    SharedValues& m_shared;
    InspectorEditor& m_editor;
};
