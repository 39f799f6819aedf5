/*
 * Shows the device-type dataset in a grid and keeps WindowSelection::selectedDevTypeId on the type
 * last clicked, created or opened. A caller that opens the list as a chooser reads its pick from
 * there after the list closes. A new type is appended and posted before DeviceTypeEditor opens on
 * it in insert mode, while editing opens the editor in edit mode on the current row. The "Daten"
 * menu, the navigator's Insert and Edit buttons and a double-click all lead to the same two
 * methods.
 */
#include "masterdata/ui/DeviceTypeListWindow.h"

#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "gui/WindowSelection.h"
#include "masterdata/DeviceTypeRows.h"
#include "masterdata/ui/DeviceTypeEditor.h"

#include <QMenuBar>

namespace {
// The fallback type of the import; it is not edited here.
constexpr int FallbackTypeId = 1;

// Each entry gives a column heading, the dataset field it shows and a size; the untitled first
// column shows the ID.
const GridColumns kColumns = {{"", "ID", 64},
                              {"Gerätebezeichnung", "GERAETEBEZ", 200},
                              {"Gerätetyp", "TYP", 150},
                              {"Hersteller", "HERSTELLER", 150},
                              {"Seriennummer", "SERIENNR", 150},
                              {"SK", "KLASSE", 64},
                              {"Norm", "NORM", 100},
                              {"Nennspannung[V]", "NENNU", 80},
                              {"Nennstrom", "NENNI", 64},
                              {"Nennleistung[VA]", "NENNPWR", 90},
                              {"Länge[m]", "LAENGE", 64},
                              {"Prüfintervall", "INTVTXT", 100}};
}

DeviceTypeListWindow::DeviceTypeListWindow(DataModule& module, WindowSelection& selection, DeviceTypeEditor& editor,
                                           QWidget* mainWindow, QWidget* parent)
    : ListWindow(module.deviceTypes, kColumns, DataNavigator::AllButtons & ~DataNavigator::Buttons(DataNavigator::Post),
                 mainWindow, parent)
    , m_module(module)
    , m_selection(selection)
    , m_editor(editor)
{
    setObjectName("DeviceTypeListWindow");
    setWindowTitle("Gerätetypenliste");
    QMenu* data = menu()->addMenu("Daten");
    data->addAction("Ändern", this, &DeviceTypeListWindow::editType);
    data->addAction("Neu", this, &DeviceTypeListWindow::newType);
    data->addAction("Beenden", this, &QDialog::accept);
    navigator()->setHandler(DataNavigator::Insert, [this] { newType(); });
    navigator()->setHandler(DataNavigator::Edit, [this] { editType(); });
    connect(grid(), &DataGrid::clicked, this, [this] {
        DataSet& ds = m_module.deviceTypes;
        // A row still being inserted has no stored ID yet, and a negative recNo means no current
        // row, so neither changes the selection.
        if (ds.state() != DataSet::State::Insert && ds.recNo() >= 0)
            m_selection.selectedDevTypeId = ds.field("ID").asInteger();
    });
    connect(grid(), &DataGrid::rowActivated, this, &DeviceTypeListWindow::editType);
}

void DeviceTypeListWindow::newType()
{
    DataSet& ds = m_module.deviceTypes;
    // The new row's ID goes into the selection at once, so a chooser caller picks up the new type
    // as well.
    m_selection.selectedDevTypeId = devicetyperows::appendDeviceType(ds);
    // Posting before the editor opens means the row already exists when the editor takes it in
    // insert mode.
    ds.post();
    m_editor.setDeviceType(recordediting::EditMode::Insert, m_selection.selectedDevTypeId);
    execEditor(m_editor);
}

void DeviceTypeListWindow::editType()
{
    DataSet& ds = m_module.deviceTypes;
    // Returns on an empty list and on the fallback type, so that type never reaches the editor and
    // the selection stays as it was.
    if (ds.recNo() < 0 || ds.field("ID").asInteger() == FallbackTypeId)
        return;
    m_selection.selectedDevTypeId = ds.field("ID").asInteger();
    m_editor.setDeviceType(recordediting::EditMode::Edit, m_selection.selectedDevTypeId);
    execEditor(m_editor);
}
