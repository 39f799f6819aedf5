/*
 * Shows the customers data set in a grid with every navigator button and a "Schließen" menu entry.
 * Insert, edit and double-click all go to the one shared CustomerEditor. Each path sets the
 * editor's mode just before showing it, since that call pins the current row and decides what the
 * editor's cancel does with it.
 */
#include "masterdata/ui/CustomerListWindow.h"

#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "masterdata/CustomerNumbering.h"
#include "masterdata/ui/CustomerEditor.h"

#include <QMenuBar>

namespace {
// Each entry gives a header, a field and a width; ID and PLZ show without header text.
const GridColumns kColumns = {{"", "ID", 64},
                              {"Kundennr.", "KUNDENNR", 64},
                              {"Anrede", "ANREDE", 64},
                              {"Name", "NACHNAME", 200},
                              {"Vorname", "VORNAME", 150},
                              {"Adresszusatz", "ZUSATZ", 200},
                              {"Straße", "STRASSE", 200},
                              {"", "PLZ", 50},
                              {"Ort", "ORT", 200},
                              {"Telefon", "TEL", 100},
                              {"Mobil", "MOBIL", 64},
                              {"eMail", "MAIL", 200},
                              {"Webadreasse", "WEB", 300}};
}

CustomerListWindow::CustomerListWindow(DataModule& module, CustomerEditor& editor, QWidget* mainWindow, QWidget* parent)
    : ListWindow(module.customers, kColumns, DataNavigator::AllButtons, mainWindow, parent)
    , m_module(module)
    , m_editor(editor)
{
    setObjectName("CustomerListWindow");
    setWindowTitle("Kundenliste");
    menu()->addAction("Schließen", this, &QDialog::accept);
    navigator()->setHandler(DataNavigator::Insert, [this] { insertCustomer(); });
    navigator()->setHandler(DataNavigator::Edit, [this] { editCustomer(); });
    // A double-click opens the editor without blocking the list.
    connect(grid(), &DataGrid::rowActivated, this, [this] {
        // Edit mode, because a double-clicked row is a row that is already stored.
        m_editor.setEditMode(recordediting::EditMode::Edit);
        showEditor(m_editor);
    });
}

void CustomerListWindow::insertCustomer()
{
    // appendCustomer returns the new row's ID, and the customer number starts as that ID in text:
    // ID 4711 gives KUNDENNR "4711", which the user may change in the editor.
    const int id = customernumbering::appendCustomer(m_module.customers);
    m_module.customers.field("KUNDENNR").setText(QString::number(id));
    // Insert mode makes the editor's "Abbruch" remove the appended row again.
    m_editor.setEditMode(recordediting::EditMode::Insert);
    execEditor(m_editor);
}

void CustomerListWindow::editCustomer()
{
    m_editor.setEditMode(recordediting::EditMode::Edit);
    execEditor(m_editor);
}
