/*
 * Shows the inspectors in a list window and routes the navigator's Insert and Edit to the shared
 * inspector editor. Insert appends a row with the next key and opens the editor without blocking.
 * Edit takes the current row and runs the editor modally.
 */
#include "masterdata/ui/InspectorListWindow.h"

#include "data/DataModule.h"
#include "data/KeyRules.h"
#include "masterdata/ui/InspectorEditor.h"

namespace {
// Each entry gives the header title, the field and the width of a column, in grid order; the fifth
// names no field.
const GridColumns kColumns = {{"", "ID", 64},
                              {"Kurzname", "PRNAMEKURZ", 100},
                              {"Name", "NACHNAME", 150},
                              {"Vorname", "VORNAME", 150},
                              {"", "", 64},
                              {"Anrede", "ANREDE", 64},
                              {"Titel", "TITEL", 100},
                              {"PLZ", "PRPLZ", 50},
                              {"Ort", "PRORT", 200},
                              {"Straße", "PRSTR", 200},
                              {"Telefon", "PRTEL", 100},
                              {"Tel.-Mobil", "PRMOBIL", 100},
                              {"Mail", "PRMAIL", 200},
                              {"Qualifikation", "QUALI", 150},
                              {"Beruf", "PRAUSBILD", 150},
                              {"Datum-Abschluss", "PRDATAUSB", 100}};
}

InspectorListWindow::InspectorListWindow(DataModule& module, InspectorEditor& editor, QWidget* parent)
    : ListWindow(module.inspectors, kColumns, DataNavigator::AllButtons, nullptr, parent)
    , m_module(module)
    , m_editor(editor)
{
    setObjectName("InspectorListWindow");
    setWindowTitle("Liste Prüfer");
    // Sets the mode to None and pins whatever row is current, before any Insert or Edit.
    m_editor.setEditMode(recordediting::EditMode::None);
    navigator()->setHandler(DataNavigator::Insert, [this] { insertInspector(); });
    navigator()->setHandler(DataNavigator::Edit, [this] { editInspector(); });
}

void InspectorListWindow::insertInspector()
{
    // The row is appended and given its key before setEditMode, so the editor pins the new row by
    // that ID.
    keyrules::appendWithNextKey(m_module.inspectors, "ID");
    m_editor.setEditMode(recordediting::EditMode::Insert);
    // Without blocking: the user may look through the list while entering the new inspector.
    showEditor(m_editor);
}

void InspectorListWindow::editInspector()
{
    m_editor.setEditMode(recordediting::EditMode::Edit);
    // Unlike Insert, this blocks until the editor closes.
    execEditor(m_editor);
}
