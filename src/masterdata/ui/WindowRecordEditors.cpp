#include "masterdata/ui/WindowRecordEditors.h"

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

// The editors work on the data set's current row, which is the new row.
void WindowRecordEditors::completeNewCustomer(DataSet&)
{
    Modal::exec(m_customer);
}

void WindowRecordEditors::completeNewDeviceType(DataSet&)
{
    Modal::exec(m_deviceType);
}

void WindowRecordEditors::completeNewInspector(DataSet&)
{
    Modal::exec(m_inspector);
}
