#include "masterdata/ui/WindowRecordEditors.h"

#include "data/DataSet.h"
#include "gui/Modal.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/InspectorEditor.h"

namespace {
// The editor's title says why it came up in the middle of an import ("Datensatz 3 von 12,
// Geräte-ID A17: neuer Kunde 4711"), for as long as it is shown; the editor's own name would
// crowd it out of the title bar.
bool execWithOccasion(QDialog& editor, const QString& occasion)
{
    const QString title = editor.windowTitle();
    if (!occasion.isEmpty())
        editor.setWindowTitle(occasion);
    const bool accepted = Modal::exec(editor) == QDialog::Accepted;
    editor.setWindowTitle(title);
    return accepted;
}
}

WindowRecordEditors::WindowRecordEditors(CustomerEditor& customer, DeviceTypeEditor& deviceType,
                                         InspectorEditor& inspector)
    : m_customer(customer)
    , m_deviceType(deviceType)
    , m_inspector(inspector)
{ }

// The editors work on the data set's current row, which is the new row. Only "Übernehmen" stores
// it; whoever created it decides what a cancelled row means.
bool WindowRecordEditors::completeNewCustomer(DataSet&)
{
    m_customer.setEditMode(recordediting::EditMode::None);
    return execWithOccasion(m_customer, occasion());
}

bool WindowRecordEditors::completeNewDeviceType(DataSet& deviceTypes)
{
    m_deviceType.setDeviceType(recordediting::EditMode::None, deviceTypes.field("ID").asInteger());
    return execWithOccasion(m_deviceType, occasion());
}

bool WindowRecordEditors::completeNewInspector(DataSet&)
{
    m_inspector.setEditMode(recordediting::EditMode::None);
    return execWithOccasion(m_inspector, occasion());
}
