#include "masterdata/ui/DeviceListWindow.h"

#include "data/DataModule.h"
#include "gui/ErrorDisplay.h"
#include "gui/DataGrid.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/ui/DeviceFilterDialog.h"
#include "masterdata/ui/DeviceWindow.h"
#include "reports/ui/SummaryWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const GridColumns kColumns = {{"Geräte-ID", "PID", 100},
                              {"Kundennummer", "KUNDENNR", 100},
                              {"Kunde", "NACHNAME", 150},
                              {"Seriennummer", "SERIENNR", 100},
                              {"Gerätebezeichnung", "GERAETEBEZ", 150},
                              {"Gerätetyp", "TYP", 150},
                              {"Hersteller", "HERSTELLER", 120},
                              {"Prüfdatum", "PDATUM", 100},
                              {"nächste Prüfung", "NEXT", 100},
                              {"SK", "KLASSE", 100},
                              {"Norm", "NORM", 100},
                              {"Ort", "ORT", 150},
                              {"Gebäude", "GEBAEUDE", 150},
                              {"Raum", "RAUM", 120},
                              {"Etage", "ETAGE", 64},
                              {"Intervall", "INTVTXT", 100},
                              {"", "ID_DEV", 64},
                              {"", "ID", 64},
                              {"", "ID_KUNDE", 64}};
constexpr int kFirstKeyColumn = 16; // the keys travel with the rows but are not shown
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
    buildMenu();
    connect(grid(), &DataGrid::rowActivated, this, &DeviceListWindow::openDevice);
    connect(&module.deviceList, &DataSet::currentChanged, this, &DeviceListWindow::showCustomer);
    connect(&module.deviceList, &DataSet::reset, this, &DeviceListWindow::showCustomer);
    showCustomer();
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
    row->addWidget(new QLabel("Kunde:", panel));
    row->addWidget(customerLabel);
    row->addWidget(new QLabel("Kundennummer:", panel));
    row->addWidget(customerNumberLabel);
    row->addStretch();
    row->addWidget(filterButton);
    connect(filterButton, &QPushButton::clicked, this, &DeviceListWindow::openFilter);
    return panel;
}

void DeviceListWindow::buildMenu()
{
    QMenu* data = menu()->addMenu("Daten");
    QMenu* lists = data->addMenu("Listen");
    lists->addAction("Alle Protokolle")->setVisible(false);
    summaryAction = lists->addAction("Prüfungsübersicht");
    summaryAction->setObjectName("summaryAction");
    connect(summaryAction, &QAction::triggered, this, [this] { SummaryWindow::runOverview(m_module, this); });
    lists->addAction("PDF-Protokolle")->setVisible(false);
    QMenu* dataExport = data->addMenu("Datenexport");
    dataExport->addAction("CSV-Tabelle");
    dataExport->addAction("export Prüflisten");
    dataExport->menuAction()->setVisible(false);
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
}

void DeviceListWindow::showCustomer()
{
    DataSet& devices = m_module.deviceList;
    const bool onRow = devices.isOpen() && devices.recNo() >= 0;
    customerLabel->setText(onRow ? devices.field("NACHNAME").asText() : QString());
    customerNumberLabel->setText(onRow ? devices.field("KUNDENNR").asText() : QString());
}

void DeviceListWindow::openFilter()
{
    DeviceFilterDialog dialog(m_filter, m_module.deviceList, this);
    Modal::exec(dialog);
}

void DeviceListWindow::openDevice()
{
    DataSet& devices = m_module.deviceList;
    if (!devices.isOpen() || devices.recNo() < 0)
        return;
    m_selection.selectedDatenId = devices.field("ID").asInteger();
    Modal::exec(m_deviceWindow);
}

void DeviceListWindow::done(int result)
{
    if (!m_module.deviceList.paramNames().isEmpty()) {
        Modal::note(this, kFilterSetNote);
        return;
    }
    ListWindow::done(result);
}
