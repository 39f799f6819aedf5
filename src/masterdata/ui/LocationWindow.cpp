/*
 * Shows the device locations in a grid with a navigator and a hidden entry panel. On each show,
 * WindowSelection's currentLocationId decides whether the window serves as a chooser or as a plain
 * list. Insert and Edit open the panel on a new or the current row; confirming posts it, refreshes
 * the set and closes with the stored row's ID. The menu actions, the panel's buttons and Escape
 * all close through finish, which cancels any pending change, writes chosenLocationId and closes
 * as accepted only for a nonzero ID. m_lastButton remembers the last navigator button, so a choice
 * made while inserting yields none.
 */
#include "masterdata/ui/LocationWindow.h"

#include "data/DataModule.h"
#include "data/KeyRules.h"
#include "gui/BoundFieldGrid.h"
#include "gui/DataGrid.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "gui/WindowSelection.h"
#include "masterdata/RecordEditing.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const GridColumns kColumns = {
    {"Ort", "ORT", 200}, {"Gebäude", "GEBAEUDE", 200}, {"Etage", "ETAGE", 150}, {"Raum", "RAUM", 200}, {"", "ID", 64}};
// Index of ID in kColumns; the column is bound but hidden.
constexpr int kIdColumn = 4;
const DataNavigator::Buttons kButtons = DataNavigator::Buttons(DataNavigator::First) | DataNavigator::Prior
    | DataNavigator::Next | DataNavigator::Last | DataNavigator::Insert | DataNavigator::Delete | DataNavigator::Edit
    | DataNavigator::Cancel;
}

LocationWindow::LocationWindow(DataModule& module, WindowSelection& selection, QWidget* mainWindow, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_selection(selection)
    , m_mainWindow(mainWindow)
    , m_binder(new FieldBinder(module.locations, this))
{
    setObjectName("LocationWindow");
    setWindowTitle("Standorte der Geräte");
    // The menu and the panel's buttons are the ways out; Escape counts as "Abbrechen".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    navigator = new DataNavigator(this);
    navigator->bind(module.locations, kButtons);
    layout->addWidget(navigator);
    grid = new DataGrid(this);
    grid->setObjectName("Grid");
    grid->bind(module.locations, kColumns);
    grid->setColumnHidden(kIdColumn, true);
    layout->addWidget(grid);
    entryPanel = buildEntryPanel();
    layout->addWidget(entryPanel);
    // Hidden until Insert or Edit, and showEvent hides it again on each opening.
    entryPanel->hide();
    buildMenu();

    // These buttons record themselves on press, and Insert and Edit record themselves in
    // startEntry. Moving or deleting after an insert therefore clears the insert mark that choose
    // checks.
    for (const DataNavigator::Button button : {DataNavigator::First, DataNavigator::Prior, DataNavigator::Next,
                                               DataNavigator::Last, DataNavigator::Delete, DataNavigator::Cancel}) {
        connect(navigator->button(button), &QToolButton::pressed, this, [this, button] { m_lastButton = button; });
    }
    navigator->setHandler(DataNavigator::Insert, [this] { startEntry(DataNavigator::Insert); });
    navigator->setHandler(DataNavigator::Edit, [this] { startEntry(DataNavigator::Edit); });
    navigator->setHandler(DataNavigator::Cancel, [this] {
        m_module.locations.cancel();
        entryPanel->hide();
    });
    connect(grid, &DataGrid::rowActivated, this, &LocationWindow::choose);
    // The ID label follows both moves and field changes, so a new row's ID shows once it is set.
    connect(&module.locations, &DataSet::currentChanged, this, &LocationWindow::showIdOfRow);
    connect(&module.locations, &DataSet::rowChanged, this, &LocationWindow::showIdOfRow);
    resize(800, 420);
}

QWidget* LocationWindow::buildEntryPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("entryPanel");
    BoundFieldGrid form(panel, new QGridLayout(panel), *m_binder);
    idLabel = new QLabel(panel);
    idLabel->setObjectName("idLabel");
    form.addWidget("ID:", idLabel), form.nextRow();
    form.addField("Ort:", "ORT", 35), form.nextRow();
    form.addField("Gebäude:", "GEBAEUDE", 35), form.nextRow();
    form.addField("Etage:", "ETAGE", 35), form.nextRow();
    form.addField("Raum:", "RAUM", 35), form.nextRow();
    panelOkButton = BoundFieldGrid::button(panel, "Übernehmen", "panelOkButton");
    panelCancelButton = BoundFieldGrid::button(panel, "Abbrechen", "panelCancelButton");
    form.addButtons(panelOkButton, panelCancelButton);
    connect(panelOkButton, &QPushButton::clicked, this, &LocationWindow::confirmEntry);
    connect(panelCancelButton, &QPushButton::clicked, this, &LocationWindow::cancelEntry);
    makeDefaultButton(panelOkButton);
    return panel;
}

void LocationWindow::buildMenu()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* selection = bar->addMenu("Auswahl");
    chooseAction = selection->addAction("Übernehmen", this, &LocationWindow::choose);
    chooseAction->setObjectName("chooseAction");
    cancelAction = selection->addAction("Abbrechen", this, &LocationWindow::leave);
    cancelAction->setObjectName("cancelAction");
    quitAction = selection->addAction("Beenden", this, &LocationWindow::leave);
    quitAction->setObjectName("quitAction");
}

QLineEdit* LocationWindow::edit(const QString& field) const
{
    return findChild<QLineEdit*>("Edit" + field);
}

void LocationWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeBelowMainWindow();
    entryPanel->hide();
    m_selection.chosenLocationId = 0; // whatever way out the user takes, no stale choice remains
    // An entry left unfinished last time was dropped; it must not turn this choice into none.
    m_lastButton = 0;
    // In the plain list the choose action is hidden and Beenden shown instead; otherwise the grid
    // moves to the current location.
    const bool plainList = m_selection.currentLocationId == PlainList;
    chooseAction->setVisible(!plainList);
    quitAction->setVisible(plainList);
    if (!plainList)
        selectCurrentLocation();
    showIdOfRow();
}

void LocationWindow::placeBelowMainWindow()
{
    if (!m_mainWindow)
        return;
    // The main window's position is not added. With a main window of 1200 by 800 and a dialog 800
    // wide, the dialog moves to (200, 400).
    move(m_mainWindow->width() / 2 - width() / 2, m_mainWindow->height() / 2);
}

void LocationWindow::selectCurrentLocation()
{
    // An ID of 0 means no current location, and the chooser then starts on the location with ID 1.
    if (m_selection.currentLocationId == 0)
        m_selection.currentLocationId = 1;
    DataSet& locations = m_module.locations;
    // The row holding the location, found by its ID: row numbers and IDs part after a deletion.
    runShowingErrors(this, "Die Standorte konnten nicht gelesen werden.", [&] {
        if (!locations.isOpen())
            return;
        locations.first();
        locations.locate("ID", m_selection.currentLocationId);
    });
}

void LocationWindow::showIdOfRow()
{
    DataSet& locations = m_module.locations;
    const bool onRow = locations.isOpen() && locations.recNo() >= 0;
    idLabel->setText(onRow ? locations.field("ID").asText() : QString());
}

void LocationWindow::startEntry(DataNavigator::Button button)
{
    m_lastButton = button;
    DataSet& locations = m_module.locations;
    if (!locations.isOpen())
        return;
    entryPanel->show();
    // The new ID is one above the highest existing ID, taken before the append; with IDs 1, 2 and
    // 5 it is 6.
    if (button == DataNavigator::Insert) {
        const int id = keyrules::highestPlusOne(locations, "ID");
        locations.last();
        locations.append();
        locations.field("ID").setInteger(id);
    } else {
        locations.edit();
    }
    showIdOfRow();
    // edit() finds the line edit that the form named EditORT.
    edit("ORT")->setFocus();
}

void LocationWindow::choose()
{
    DataSet& locations = m_module.locations;
    const bool onRow = locations.isOpen() && locations.recNo() >= 0;
    // A row still being inserted is never chosen, and the choice is then none (0).
    const bool inserting = m_lastButton == DataNavigator::Insert;
    finish(!inserting && onRow ? locations.field("ID").asInteger() : 0);
}

void LocationWindow::leave()
{
    finish(0);
}

void LocationWindow::confirmEntry()
{
    DataSet& locations = m_module.locations;
    int id = 0;
    const bool stored = runShowingErrors(this, "Der Standort konnte nicht gespeichert werden.", [&] {
        recordediting::post(locations);
        // The ID is read after posting and before the refresh, then used to find the same row in
        // the reread set; it is 0 if no row was current.
        id = locations.recNo() >= 0 ? locations.field("ID").asInteger() : 0;
        locations.refresh();
        locations.locate("ID", id);
    });
    if (!stored)
        return; // the panel stays with what was typed
    entryPanel->hide();
    // Cleared so that a later choice is not taken for one made while inserting.
    m_lastButton = 0;
    finish(id);
}

void LocationWindow::cancelEntry()
{
    m_module.locations.cancel();
    entryPanel->hide();
    // The set is reread after the cancel; a failure is reported but does not keep the window open.
    runShowingErrors(this, "Die Standorte konnten nicht gelesen werden.", [this] { m_module.locations.refresh(); });
    m_lastButton = 0;
    finish(0);
}

void LocationWindow::finish(int chosenId)
{
    // Cancelling first drops any unposted insert or edit before closing. A chosenId of 0 closes as
    // Rejected, which is also the result of reject.
    m_module.locations.cancel();
    m_selection.chosenLocationId = chosenId;
    done(chosenId != 0 ? Accepted : Rejected);
}
