/*
 * Shows the device list's current device read-only on three tabs: bound fields with its type and
 * location, its stored tests, and its measurement history. Each showing copies the device's ID_PID
 * into m_idPid and makes the device the module's viewed device. The module's test dataset is
 * narrowed to that device only while the tests tab is current, and done undoes the narrowing. Type
 * and location changes are written back by locating the device again by m_idPid, because the
 * list's current row can move while a chooser is open. Because one instance serves every opening,
 * showEvent resets the fields, the page and the findings.
 */
#include "masterdata/ui/DeviceWindow.h"

#include "data/DataModule.h"
#include "gui/BoundFieldGrid.h"
#include "gui/DataGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "gui/FindingsLabel.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/MeasurementHistory.h"
#include "masterdata/ui/HistoryPage.h"
#include "masterdata/ui/LocationWindow.h"
#include "protocol/DeviceCheck.h"
#include "protocol/DeviceTestRecords.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The location a device without one gets, as the import gives it.
constexpr int DefaultLocationId = 1;

// The last two columns carry the test's keys and are hidden in buildTestPage by index, so they
// must stay at indices 7 and 8.
const GridColumns kTestColumns = {{"Prüfprotokoll", "PROT", 150},
                                  {"letzte Prüfung", "PDATUM", 90},
                                  {"nächste Prüfung", "PNEXT", 90},
                                  {"Auftragsnummer", "PAUFTRAGNR", 150},
                                  {"Seriennummer Prüfgerät", "PSERNR", 150},
                                  {"Prüfer", "NACHNAME", 150},
                                  {"P-Ergebnis", "ERGTXT", 100},
                                  {"ID_PIP", "ID_PID", 64},
                                  {"", "ID_PIDIND", 64}};

// Builds the "..." buttons of the device page; the object name lets each be found by name, and the
// owner parents it.
QToolButton* toolButton(QWidget* owner, const char* name, const QString& hint)
{
    auto* button = new QToolButton(owner);
    button->setObjectName(name);
    button->setText("...");
    button->setToolTip(hint);
    return button;
}
}

DeviceWindow::DeviceWindow(DataModule& module, WindowSelection& selection, LocationWindow& locationChooser,
                           ChooserFactory deviceTypeChooser, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_selection(selection)
    , m_locationChooser(locationChooser)
    , m_deviceTypeChooser(std::move(deviceTypeChooser))
    , m_binder(new FieldBinder(module.deviceList, this))
{
    setObjectName("DeviceWindow");
    setWindowTitle("Gerät");
    pages = new QTabWidget(this);
    pages->addTab(buildDevicePage(), "Gerät");
    pages->addTab(buildTestPage(), "Protokolle");
    pages->addTab(historyPage = new HistoryPage(this), "Verlauf");
    (new QVBoxLayout(this))->addWidget(pages);
    // Nothing typed into the fields would be stored, so none takes typing.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setReadOnly(true);
    // Connected only after the tabs exist, so adding the first tab does not already run
    // onPageChanged during construction.
    connect(pages, &QTabWidget::currentChanged, this, &DeviceWindow::onPageChanged);
    resize(720, 640);
}

DeviceWindow::~DeviceWindow() = default;

QWidget* DeviceWindow::buildDevicePage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);

    auto* top = new QGridLayout;
    BoundFieldGrid head(page, top, *m_binder);
    // Each addField pairs a label with the device-list column its field shows; nextRow moves on to
    // the next grid row.
    head.addField("Geräte-ID:", "PID", 35), head.nextRow();
    head.addField("Kunde:", "NACHNAME", 35), head.nextRow();
    head.addField("Kundennummer:", "KUNDENNR", 16), head.nextRow();
    head.addField("letzte Prüfung:", "PDATUM", 10, 0, 1), head.addField("nächste Prüfung", "NEXT", 10, 2, 1);
    head.nextRow();
    head.addField("Prüfintervall:", "INTVTXT", 15), head.nextRow();
    column->addLayout(top);
    column->addWidget(findingsLabel = new FindingsLabel(page));

    auto* typeBox = new QGroupBox("Geräteparameter:", page);
    auto* typeGrid = new QGridLayout(typeBox);
    BoundFieldGrid type(typeBox, typeGrid, *m_binder);
    type.addField("Gerätebezeichnung:", "GERAETEBEZ", 35), type.nextRow();
    type.addField("Gerätetyp:", "TYP", 35), type.nextRow();
    type.addField("Hersteller:", "HERSTELLER", 35), type.nextRow();
    type.addField("Seriennummer:", "SERIENNR", 35), type.nextRow();
    type.addField("Nennspannung:", "NENNU", 15, 0, 1), type.addLabel("[V]", 2), type.nextRow();
    type.addField("Nennstrom:", "NENNI", 15, 0, 1), type.addLabel("[A]", 2), type.nextRow();
    type.addField("Nennleistung:", "NENNPWR", 15, 0, 1), type.addLabel("[VA]", 2), type.nextRow();
    type.addField("Leitungslänge:", "LAENGE", 15, 0, 1), type.addLabel("[m]", 2), type.nextRow();
    type.addField("SK:", "KLASSE", 10, 0, 1), type.addField("Norm", "NORM", 15, 2, 1), type.nextRow();
    deviceTypeButton = toolButton(typeBox, "deviceTypeButton", "Gerät ändern");
    type.addWidget("Ändern:", deviceTypeButton, 0, 1);
    column->addWidget(typeBox);

    auto* placeBox = new QGroupBox("Standort:", page);
    auto* placeGrid = new QGridLayout(placeBox);
    BoundFieldGrid place(placeBox, placeGrid, *m_binder);
    place.addField("Ort:", "ORT", 35), place.nextRow();
    place.addField("Gebäude:", "GEBAEUDE", 35), place.nextRow();
    place.addField("Etage:", "ETAGE", 35), place.nextRow();
    place.addField("Raum:", "RAUM", 35), place.nextRow();
    locationButton = toolButton(placeBox, "locationButton", "Ort ändern");
    resetLocationButton = new QToolButton(placeBox);
    resetLocationButton->setObjectName("resetLocationButton");
    resetLocationButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // resetLocation stores DefaultLocationId, which is the "(1)" this tooltip names.
    resetLocationButton->setToolTip("Standardort (1) setzen");
    place.addWidget("Andern:", locationButton, 0, 1);
    // Placed in the third grid column of the row the location button took, since no nextRow came
    // after it.
    placeGrid->addWidget(resetLocationButton, place.row(), 2, Qt::AlignLeft);
    column->addWidget(placeBox);
    column->addStretch();
    labelButton = new QPushButton("Etikett drucken...", page);
    labelButton->setObjectName("labelButton");
    labelButton->setAutoDefault(false);
    // Stays hidden until setLabelPrinter supplies a printer.
    labelButton->setVisible(false);
    column->addWidget(labelButton, 0, Qt::AlignRight);
    connect(labelButton, &QPushButton::clicked, this, &DeviceWindow::printLabel);

    connect(locationButton, &QToolButton::clicked, this, &DeviceWindow::changeLocation);
    connect(resetLocationButton, &QToolButton::clicked, this, &DeviceWindow::resetLocation);
    connect(deviceTypeButton, &QToolButton::clicked, this, &DeviceWindow::changeDeviceType);
    return page;
}

void DeviceWindow::setLabelPrinter(LabelPrinter print)
{
    m_printLabel = std::move(print);
    // An empty function hides the button again.
    labelButton->setVisible(bool(m_printLabel));
}

void DeviceWindow::printLabel()
{
    // m_idPid is 0 when the view opened without a current device, so nothing is printed then.
    if (m_printLabel && m_idPid > 0)
        m_printLabel(this, m_idPid);
}

QWidget* DeviceWindow::buildTestPage()
{
    auto* page = new QWidget(this);
    testGrid = new DataGrid(page);
    testGrid->setObjectName("testGrid");
    testGrid->bind(m_module.deviceTests, kTestColumns);
    // Columns 7 and 8 are ID_PID and ID_PIDIND; onTestActivated reads those keys from the dataset,
    // not from the grid.
    testGrid->setColumnHidden(7, true);
    testGrid->setColumnHidden(8, true);
    (new QVBoxLayout(page))->addWidget(testGrid);
    connect(testGrid, &DataGrid::rowActivated, this, &DeviceWindow::onTestActivated);
    return page;
}

void DeviceWindow::addTestPageControls(QWidget* controls)
{
    // Relies on buildTestPage giving the grid's page a QVBoxLayout; inserting at index 0 puts the
    // controls above the grid.
    auto* column = static_cast<QVBoxLayout*>(testGrid->parentWidget()->layout());
    column->insertWidget(0, controls);
}

QLineEdit* DeviceWindow::field(const QString& column) const
{
    // Returns the line edit whose object name is "Edit" followed by the column, or null when none
    // has that name.
    return findChild<QLineEdit*>("Edit" + column);
}

void DeviceWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DataSet& devices = m_module.deviceList;
    // A closed or empty device list gives no device: m_idPid becomes 0 and the viewed PID is
    // empty.
    const bool onRow = devices.isOpen() && devices.recNo() >= 0;
    m_idPid = onRow ? devices.field("ID_PID").asInteger() : 0;
    m_module.setViewedDevice(m_selection.selectedDatenId, onRow ? devices.field("PID").asText() : QString());
    m_binder->load();
    pages->setCurrentIndex(0);
    // Runs after m_idPid is set, so the findings belong to the device now shown.
    showFindings();
}

void DeviceWindow::showFindings()
{
    // Hidden first, so a failing check leaves no findings of a previously viewed device on screen.
    findingsLabel->hide();
    runShowingErrors(this, "Die Messwerte des Geräts konnten nicht geprüft werden.",
                     [this] { findingsLabel->showFindings(findingsOfDevice(m_module.database, m_idPid), true); });
}

void DeviceWindow::showHistory()
{
    runShowingErrors(this, "Die Messwerte des Geräts konnten nicht gelesen werden.", [this] {
        const QList<DeviceTestRecords> devices = readDeviceTestRecords(m_module.database, m_idPid);
        // Only the first record set returned for the device is shown; when none is returned, the
        // history is empty.
        historyPage->showHistory(devices.isEmpty() ? MeasurementHistory() : MeasurementHistory::of(devices.front()));
    });
}

void DeviceWindow::onPageChanged(int page)
{
    // Narrows the test dataset to the viewed device while the tests tab (index 1) is current, and
    // widens it on every other tab.
    runShowingErrors(this, "Die Prüfungen des Geräts konnten nicht gelesen werden.",
                     [this, page] { m_module.showViewedDeviceTests(page == 1); });
    // The history tab (index 2) is read again on each entry, so tests stored in the meantime
    // appear.
    if (page == 2)
        showHistory();
}

void DeviceWindow::onTestActivated()
{
    DataSet& tests = m_module.deviceTests;
    // A double-click on a closed or empty test list does nothing.
    if (!tests.isOpen() || tests.recNo() < 0)
        return;
    // The test's two keys go into the shared selection before the opener runs.
    m_selection.selectedTest = TestKey{tests.field("ID_PID").asInteger(), tests.field("ID_PIDIND").asInteger()};
    if (m_openProtocol)
        m_openProtocol();
    // Back to the device, as at every opening of the view.
    pages->setCurrentIndex(0);
}

bool DeviceWindow::findDevice()
{
    DataSet& devices = m_module.deviceList;
    devices.first();
    // Returns false when no row carries m_idPid.
    return devices.locate("ID_PID", m_idPid);
}

void DeviceWindow::storeDeviceColumn(const QString& column, int value)
{
    DataSet& devices = m_module.deviceList;
    bool posted = false;
    runShowingErrors(this, "Die Änderung des Geräts konnte nicht gespeichert werden.", [&] {
        // A device no longer in the list stores nothing and leaves posted false, so no note
        // follows.
        if (!findDevice())
            return;
        devices.edit();
        devices.field(column).setInteger(value);
        try {
            devices.post();
        } catch (...) {
            // A failed post is cancelled so the list does not stay in edit state, then rethrown
            // for runShowingErrors to report.
            devices.cancel();
            throw;
        }
        posted = true;
    });
    // A filter on the list may no longer take the device (a new type brings another next test);
    // the list then stands on another device, which the view must not show as this one.
    if (posted && (devices.recNo() < 0 || devices.field("ID_PID").asInteger() != m_idPid)) {
        Modal::note(this,
                    "Die Änderung ist gespeichert. Das Gerät erfüllt den Filter der Geräteliste nicht mehr; "
                    "die Geräteansicht wird geschlossen.");
        // Closing through done also widens the test dataset again.
        done(Rejected);
    }
}

void DeviceWindow::changeLocation()
{
    DataSet& devices = m_module.deviceList;
    bool found = false;
    // A read failure is reported and, like a vanished device, ends the change.
    runShowingErrors(this, "Das Gerät konnte nicht gelesen werden.", [&] { found = findDevice(); });
    if (!found)
        return;
    const int current = devices.field("ID_ORT").asInteger();
    // The chooser is given the current location through the selection and returns its pick in
    // chosenLocationId.
    m_selection.currentLocationId = current;
    Modal::exec(m_locationChooser);
    const int chosen = m_selection.chosenLocationId;
    // 0 means nothing was chosen; picking the current location writes nothing.
    if (chosen != 0 && chosen != current)
        storeDeviceColumn("ID_ORT", chosen);
}

void DeviceWindow::resetLocation()
{
    storeDeviceColumn("ID_ORT", DefaultLocationId);
}

void DeviceWindow::changeDeviceType()
{
    // Cleared first, so closing the chooser without a pick leaves 0 and nothing is stored.
    m_selection.selectedDevTypeId = 0;
    {
        // A fresh chooser for each use, destroyed at the end of this block before the store can
        // close this view.
        const std::unique_ptr<QDialog> chooser = m_deviceTypeChooser();
        Modal::exec(*chooser);
    }
    if (m_selection.selectedDevTypeId != 0)
        storeDeviceColumn("ID_DEV", m_selection.selectedDevTypeId);
}

void DeviceWindow::done(int result)
{
    pages->setCurrentIndex(0);
    // Runs before QDialog::done, so every close, accepted or rejected, leaves the test dataset no
    // longer narrowed.
    runShowingErrors(this, "Die Prüfungen aller Geräte konnten nicht wieder gelesen werden.",
                     [this] { m_module.showViewedDeviceTests(false); });
    QDialog::done(result);
}
