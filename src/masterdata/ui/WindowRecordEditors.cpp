#include "masterdata/ui/WindowRecordEditors.h"

#include "data/DataSet.h"
#include "gui/Modal.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/InspectorEditor.h"

WindowRecordEditors::WindowRecordEditors(CustomerEditor& customer, DeviceTypeEditor& deviceType, InspectorEditor& inspector)
    : m_customer(customer)
    , m_deviceType(deviceType)
    , m_inspector(inspector)
{
}

// The editors work on the data set's current row, which is the new row. It was created by the
// import, so "Abbrechen" keeps it.
void WindowRecordEditors::completeNewCustomer(DataSet&)
{
    m_customer.setEditMode(recordediting::EditMode::None);
    Modal::exec(m_customer);
}

void WindowRecordEditors::completeNewDeviceType(DataSet& deviceTypes)
{
    m_deviceType.setDeviceType(recordediting::EditMode::None, deviceTypes.field("ID").asInteger());
    Modal::exec(m_deviceType);
}

void WindowRecordEditors::completeNewInspector(DataSet&)
{
    m_inspector.setEditMode(recordediting::EditMode::None);
    Modal::exec(m_inspector);
}
