/*
 * Shows the module's shared deviceList in a grid, with a header panel for search, customer and
 * filter, due and finding marks painted into the cells, and a menu of lists and an export. The key
 * columns ID_DEV, ID and ID_KUNDE travel hidden after the shown columns. Opening a row by
 * double-click, by Enter on an empty search or by Enter on a found ID stores its ID in the
 * WindowSelection and runs the device window modally. After that the list is re-read and returns
 * to that device. Filter and sort live in the data set, so the filter display follows the set's
 * reset signal, closing is refused while a filter is set, and closing restores key order.
 */
#include "masterdata/ui/DeviceListWindow.h"

#include "data/DataModule.h"
#include "gui/BusyCursor.h"
#include "gui/DataGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/ExportFolder.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/DeviceIdSearch.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListCsv.h"
#include "masterdata/DeviceListSort.h"
#include "masterdata/DueFilter.h"
#include "masterdata/ui/DeviceFilterDialog.h"
#include "masterdata/ui/DeviceWindow.h"
#include "masterdata/ui/DueMarkDelegate.h"
#include "masterdata/ui/DueMarks.h"
#include "masterdata/ui/FindingMarkDelegate.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The shown columns, then the keys, which travel with the rows but are not shown.
GridColumns gridColumns()
{
    GridColumns columns;
    for (const DeviceListColumn& column : deviceListColumns())
        columns << GridColumn{column.header, column.field, column.width};
    // These three come after the shown columns, so kFirstKeyColumn, the count of shown columns, is
    // the index of the first of them.
    columns << GridColumn{"", "ID_DEV", 64} << GridColumn{"", "ID", 64} << GridColumn{"", "ID_KUNDE", 64};
    return columns;
}
const GridColumns kColumns = gridColumns();

// Gives the grid index of a field in kColumns, or -1 when no column carries that field.
int columnOf(const QString& field)
{
    for (int column = 0; column < kColumns.size(); ++column)
        if (kColumns[column].field == field)
            return column;
    return -1;
}
const int kFirstKeyColumn = int(deviceListColumns().size());
// Only moving and refreshing: the navigator offers no insert, edit or delete here.
const DataNavigator::Buttons kButtons = DataNavigator::Buttons(DataNavigator::First) | DataNavigator::Prior
    | DataNavigator::Next | DataNavigator::Last | DataNavigator::Refresh;
const QString kFilterSetNote
    = QStringLiteral("Bitte löschen Sie erst die Filtereinstellungen über die Taste 'Filter'!");
}

DeviceListWindow::DeviceListWindow(DataModule& module, WindowSelection& selection, DeviceWindow& deviceWindow,
                                   QWidget* mainWindow, QWidget* parent)
    : ListWindow(module.deviceList, kColumns, kButtons, mainWindow, parent)
    , m_module(module)
    , m_selection(selection)
    , m_deviceWindow(deviceWindow)
{
    setObjectName("DeviceListWindow");
    setWindowTitle("Geräteliste");
    for (int column = kFirstKeyColumn; column < kColumns.size(); ++column)
        grid()->setColumnHidden(column, true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, buildHeaderPanel());
    dueMarks = new DueMarkDelegate(
        {columnOf("NEXT"), columnOf("ERGTXT"), columnOf("PDATUM"), columnOf("INTVTXT")},
        [] { return QDate::currentDate(); }, this);
    grid()->setItemDelegate(dueMarks);
    findingMarks = new FindingMarkDelegate(
        {columnOf("NEXT"), columnOf("ERGTXT"), columnOf("PDATUM"), columnOf("INTVTXT")},
        [] { return QDate::currentDate(); },
        [&devices = module.deviceList](int row) {
            // Maps a grid row to that row's ID_PID value, read by column index from the list's
            // values.
            return devices.valueAt(row, devices.layout().indexOf("ID_PID")).toInt();
        },
        [&db = module.database](int idPid) {
            // Painting cannot ask; the device's view shows the same check with its error.
            try {
                return findingsOfDevice(db, idPid);
            } catch (const std::exception& e) {
                qWarning("Messwerte des Geräts %d nicht geprüft: %s", idPid, e.what());
                return QList<DeviceFinding>();
            }
        },
        this);
    // Finding marks are drawn only in the ERGTXT column; every other column keeps the due delegate
    // set for the whole grid.
    grid()->setItemDelegateForColumn(columnOf("ERGTXT"), findingMarks);
    layout()->addWidget(duemarks::legend(this));
    layout()->addWidget(FindingMarkDelegate::legend(this));
    buildMenu();
    connect(grid(), &DataGrid::rowActivated, this, &DeviceListWindow::openDevice);
    connect(&module.deviceList, &DataSet::currentChanged, this, &DeviceListWindow::showCustomer);
    // A reset comes with each re-read of the list, e.g. after a filter is applied, so the customer
    // labels and the filter display are refreshed then.
    connect(&module.deviceList, &DataSet::reset, this, &DeviceListWindow::showCustomer);
    connect(&module.deviceList, &DataSet::reset, this, &DeviceListWindow::showFilterState);
    grid()->horizontalHeader()->setSectionsClickable(true);
    grid()->horizontalHeader()->setSortIndicatorShown(true);
    // -1 shows no column as sorted, which matches the key order the list starts in.
    grid()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, &DeviceListWindow::sortByColumn);
    // QKeySequence::Find is the platform's find key, Ctrl+F on most systems.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &DeviceListWindow::focusSearch);
    showCustomer();
    showFilterState();
}

QWidget* DeviceListWindow::buildHeaderPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    customerLabel = new QLabel(panel);
    customerLabel->setObjectName("customerLabel");
    customerLabel->setMinimumWidth(200);
    customerNumberLabel = new QLabel(panel);
    customerNumberLabel->setObjectName("customerNumberLabel");
    customerNumberLabel->setMinimumWidth(100);
    filterButton = new QPushButton("Filter", panel);
    filterButton->setObjectName("filterButton");
    filterButton->setAutoDefault(false); // Enter opens the device under the cursor
    filterActiveLabel = new QLabel("Filter aktiv", panel);
    filterActiveLabel->setObjectName("filterActiveLabel");
    filterActiveLabel->setStyleSheet("QLabel { background: #ffe9b8; font-weight: bold; padding: 2px 6px; }");
    clearFilterButton = new QPushButton("Filter löschen", panel);
    clearFilterButton->setObjectName("clearFilterButton");
    clearFilterButton->setAutoDefault(false);
    searchField = new QLineEdit(panel);
    searchField->setObjectName("searchField");
    searchField->setMinimumWidth(160);
    // Enter is the field's own: passed on, it would press a button of the window.
    searchField->installEventFilter(this);
    auto* searchLabel = new QLabel("Suchen:", panel);
    searchLabel->setBuddy(searchField);
    searchNote = new QLabel(panel);
    searchNote->setObjectName("searchNote");
    searchNote->setStyleSheet("QLabel { color: #b00000; }");
    row->addWidget(searchLabel);
    row->addWidget(searchField);
    row->addWidget(searchNote);
    row->addSpacing(12);
    row->addWidget(new QLabel("Kunde:", panel));
    row->addWidget(customerLabel);
    row->addWidget(new QLabel("Kundennummer:", panel));
    row->addWidget(customerNumberLabel);
    row->addStretch();
    row->addWidget(filterActiveLabel);
    row->addWidget(clearFilterButton);
    row->addWidget(filterButton);
    connect(filterButton, &QPushButton::clicked, this, &DeviceListWindow::openFilter);
    connect(clearFilterButton, &QPushButton::clicked, this, &DeviceListWindow::clearFilter);
    connect(searchField, &QLineEdit::textEdited, this, &DeviceListWindow::onSearchEdited);
    return panel;
}

void DeviceListWindow::buildMenu()
{
    QMenu* data = menu()->addMenu("Daten");
    QMenu* lists = data->addMenu("Listen");
    // "Alle Protokolle" and "export Prüflisten" stay hidden and get no handler here.
    lists->addAction("Alle Protokolle")->setVisible(false);
    summaryAction = lists->addAction("Prüfungsübersicht");
    summaryAction->setObjectName("summaryAction");
    summaryAction->setVisible(false);
    // The summary, protocol and label entries stay invisible until setListCommand gives them a run
    // function.
    connect(summaryAction, &QAction::triggered, this, [this] { runListCommand(ListCommand::Summary); });
    protocolsAction = lists->addAction("PDF-Protokolle");
    protocolsAction->setObjectName("protocolsAction");
    protocolsAction->setVisible(false);
    connect(protocolsAction, &QAction::triggered, this, [this] { runListCommand(ListCommand::Protocols); });
    labelsAction = lists->addAction("Prüfetiketten");
    labelsAction->setObjectName("labelsAction");
    labelsAction->setVisible(false);
    connect(labelsAction, &QAction::triggered, this, [this] { runListCommand(ListCommand::Labels); });
    dueAction = lists->addAction("Fällige Prüfungen", this, &DeviceListWindow::showDue);
    dueAction->setObjectName("dueAction");
    QMenu* dataExport = data->addMenu("Datenexport");
    csvAction = dataExport->addAction("CSV-Tabelle", this, &DeviceListWindow::exportCsv);
    csvAction->setObjectName("csvAction");
    dataExport->addAction("export Prüflisten")->setVisible(false);
    // For a dialog, close goes through reject and so through done, which still refuses while a
    // filter is set.
    quitAction = data->addAction("Beenden", this, &QDialog::close);
    quitAction->setObjectName("quitAction");
}

void DeviceListWindow::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    DataSet& devices = m_module.deviceList;
    runShowingErrors(this, "Die Geräteliste konnte nicht gelesen werden.", [&devices] {
        if (!devices.isOpen())
            devices.open();
        devices.setFiltered(true);
    });
    // Tests stored since the last opening count.
    findingMarks->forgetFindings();
    searchField->setFocus();
}

bool DeviceListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Return and the keypad's Enter count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onSearchEntered();
            // Returning true consumes the key, so no button of the window receives it.
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

void DeviceListWindow::sortByColumn(int column)
{
    // Key columns and out-of-range indexes are not sortable; a click on the hidden ID column does
    // nothing.
    if (column < 0 || column >= kFirstKeyColumn)
        return;
    // A second click on the column just sorted ascending sorts it descending; any other click
    // sorts ascending. On one column the clicks go ascending, descending, ascending.
    const Qt::SortOrder order
        = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const auto sort = [&] {
        // Mostly a blink; the first click after a device type or location of many devices changed
        // refreshes their sort keys first.
        const auto busy = busyCursor();
        devicelistsort::sortBy(m_module.deviceList, kColumns[column].field, order);
    };
    if (runShowingErrors(this, "Die Geräteliste konnte nicht sortiert werden.", sort)) {
        m_sortColumn = column;
        m_sortOrder = order;
    }
    // This runs even after a failed sort, so the indicator goes back to the last successful column
    // and order instead of wherever the header click put it.
    grid()->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
}

void DeviceListWindow::focusSearch()
{
    searchField->setFocus(Qt::ShortcutFocusReason);
    searchField->selectAll();
}

void DeviceListWindow::onSearchEdited(const QString& text)
{
    // Each edit clears the "not found" note left by an earlier Enter.
    searchNote->clear();
    if (text.isEmpty())
        return;
    DataSet& devices = m_module.deviceList;
    runShowingErrors(this, "Die Geräteliste konnte nicht gelesen werden.", [&] {
        // When firstRowStartingWith finds no row for the text, the cursor stays where it is.
        const int row = deviceidsearch::firstRowStartingWith(devices, text);
        if (row >= 0)
            devices.moveTo(row);
    });
}

void DeviceListWindow::onSearchEntered()
{
    const QString id = searchField->text().trimmed();
    if (id.isEmpty()) {
        // An empty search opens the device under the cursor, as activating its row in the grid
        // would.
        openDevice();
        return;
    }
    DataSet& devices = m_module.deviceList;
    int row = -1;
    // A read error is shown and the search stops, leaving the text and the note as they are.
    if (!runShowingErrors(this, "Die Geräteliste konnte nicht gelesen werden.", [&] {
            row = deviceidsearch::rowWithId(devices, id);
            if (row >= 0)
                devices.moveTo(row);
        }))
        return;
    if (row < 0) {
        searchNote->setText(QString("Kein Gerät mit der ID %1 gefunden").arg(id));
        // The text stays selected, so the next typing replaces it.
        searchField->selectAll();
        return;
    }
    searchNote->clear();
    // The field is cleared before the device window opens, so the next search starts empty.
    searchField->clear();
    openDevice();
    // Focus returns to the search after the device window closes, ready for the next ID.
    searchField->setFocus();
}

void DeviceListWindow::showCustomer()
{
    DataSet& devices = m_module.deviceList;
    // Without a current row, when the list is closed or empty, both labels are blank.
    const bool onRow = devices.isOpen() && devices.recNo() >= 0;
    customerLabel->setText(onRow ? devices.field("NACHNAME").asText() : QString());
    customerNumberLabel->setText(onRow ? devices.field("KUNDENNR").asText() : QString());
}

// The filter lives in the shared device list, which outlasts the window, so what is shown follows
// the list itself.
void DeviceListWindow::showFilterState()
{
    DataSet& devices = m_module.deviceList;
    // The set counts as filtered when it has any parameter names; after "Filter löschen" the label
    // and the button hide again.
    const bool filtered = !devices.paramNames().isEmpty();
    filterActiveLabel->setVisible(filtered);
    clearFilterButton->setVisible(filtered);
}

void DeviceListWindow::clearFilter()
{
    // A default DeviceListFilter has no conditions; m_filter changes only once applying it to the
    // list has succeeded.
    DeviceListFilter none;
    if (runShowingErrors(this, "Die Geräteliste konnte nicht gelesen werden.",
                         [&] { none.applyTo(m_module.deviceList); }))
        m_filter = none;
}

void DeviceListWindow::openFilter()
{
    // The dialog gets m_filter by reference and replaces it itself after a successful "OK".
    DeviceFilterDialog dialog(m_filter, m_module.deviceList, this);
    Modal::exec(dialog);
}

void DeviceListWindow::showDue()
{
    QInputDialog ask(this);
    ask.setObjectName("dueDaysDialog");
    ask.setWindowTitle("Fällige Prüfungen");
    ask.setLabelText("Geräte mit einer nächsten Prüfung bis in wie vielen Tagen ab heute anzeigen?");
    ask.setInputMode(QInputDialog::IntInput);
    // Accepts 0 to 3650 days, starting at kDueWarningDays.
    ask.setIntRange(0, 3650);
    ask.setIntValue(kDueWarningDays);
    ask.setOkButtonText("OK");
    ask.setCancelButtonText("Abbrechen");
    if (Modal::exec(ask) != QDialog::Accepted)
        return;
    // The due filter starts as a copy of the current filter, so its other conditions stay in force
    // alongside the due condition.
    DeviceListFilter due = m_filter;
    setDueCondition(due, QDate::currentDate(), ask.intValue());
    // Taken over only once the list shows it, like a filter confirmed in the dialog.
    if (runShowingErrors(this, "Die fälligen Prüfungen konnten nicht gelesen werden.",
                         [&] { due.applyTo(m_module.deviceList); }))
        m_filter = due;
}

void DeviceListWindow::exportCsv()
{
    const QString path = exportfolder::choose(
        this, {"Geräteliste als CSV-Tabelle speichern", QString(), "Geraeteliste.csv", "CSV-Tabellen (*.csv)"},
        Modal::saveFileName);
    if (path.isEmpty())
        return;
    // Comparing canonical paths catches the database reached under another name or through a link.
    // canonicalFilePath is empty for a file that does not exist, so existence is checked first.
    if (QFileInfo::exists(path)
        && QFileInfo(path).canonicalFilePath() == QFileInfo(m_module.database.path()).canonicalFilePath()) {
        Modal::error(this,
                     QString("Die Datei \"%1\" ist die geöffnete Datenbank; sie wird nicht überschrieben.").arg(path));
        return;
    }
    runShowingErrors(this, "Die Geräteliste konnte nicht als CSV-Tabelle gespeichert werden.",
                     [&] { writeDeviceListCsv(m_module.deviceList, QLocale(), path); });
}

void DeviceListWindow::setListCommand(ListCommand command, CommandRun run)
{
    // Only these three commands have menu entries; any other command makes at() throw
    // std::out_of_range.
    const std::map<ListCommand, QAction*> actions = {{ListCommand::Summary, summaryAction},
                                                     {ListCommand::Protocols, protocolsAction},
                                                     {ListCommand::Labels, labelsAction}};
    QAction* action = actions.at(command);
    // An empty run hides the entry again.
    action->setVisible(bool(run));
    m_listCommands[command] = std::move(run);
}

void DeviceListWindow::runListCommand(ListCommand command)
{
    // operator[] inserts an empty run for a command never set, and that empty run fails the test
    // and is skipped.
    if (const CommandRun& run = m_listCommands[command])
        run(this);
}

void DeviceListWindow::openDevice()
{
    DataSet& devices = m_module.deviceList;
    if (!devices.isOpen() || devices.recNo() < 0)
        return;
    // The ID is kept because the refresh afterwards re-reads the rows, and the cursor is found
    // again by this key.
    const int device = devices.field("ID").asInteger();
    m_selection.selectedDatenId = device;
    // Blocks until the device window is closed.
    Modal::exec(m_deviceWindow);
    // A test stored from the device view changes its dates, its result and its marks here.
    runShowingErrors(this, "Die Geräteliste konnte nicht gelesen werden.", [&devices, device] {
        // The re-read rows show any test stored meanwhile; first and locate then return the cursor
        // to the device by its ID.
        devices.refresh();
        devices.first();
        devices.locate("ID", device);
    });
}

void DeviceListWindow::done(int result)
{
    if (!m_module.deviceList.paramNames().isEmpty()) {
        // While a filter is set, the window shows the note and stays open, whichever way the user
        // tried to close it.
        Modal::note(this, kFilterSetNote);
        return;
    }
    // The device list outlives the window; the next one starts in key order, as it shows.
    if (m_sortColumn >= 0) {
        runShowingErrors(this, "Die Geräteliste konnte nicht gelesen werden.",
                         [this] { devicelistsort::sortBy(m_module.deviceList, QString(), Qt::AscendingOrder); });
        m_sortColumn = -1;
    }
    ListWindow::done(result);
}
