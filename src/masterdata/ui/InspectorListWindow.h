#pragma once

#include "gui/ListWindow.h"

class DataModule;
class InspectorEditor;

/// "Liste Prüfer": the inspectors in a grid with a navigator. A new inspector is entered in the editor
/// while the list stays usable.
class InspectorListWindow : public ListWindow
{
    Q_OBJECT
public:
    InspectorListWindow(DataModule& module, InspectorEditor& editor, QWidget* parent = nullptr);

    void insertInspector();
    void editInspector();

private:
    DataModule& m_module;
    InspectorEditor& m_editor;
};
