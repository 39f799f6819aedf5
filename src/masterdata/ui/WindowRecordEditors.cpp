#include "masterdata/ui/WindowRecordEditors.h"

#include "data/DataSet.h"
#include "gui/Modal.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/InspectorEditor.h"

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
    return Modal::exec(m_customer) == QDialog::Accepted;
}

bool WindowRecordEditors::completeNewDeviceType(DataSet& deviceTypes)
{
    m_deviceType.setDeviceType(recordediting::EditMode::None, deviceTypes.field("ID").asInteger());
    return Modal::exec(m_deviceType) == QDialog::Accepted;
}

bool WindowRecordEditors::completeNewInspector(DataSet&)
{
    m_inspector.setEditMode(recordediting::EditMode::None);
    return Modal::exec(m_inspector) == QDialog::Accepted;
}
