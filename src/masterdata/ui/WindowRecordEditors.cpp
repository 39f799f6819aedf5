#include "masterdata/ui/WindowRecordEditors.h"

#include "gui/Modal.h"
#include "masterdata/ui/Form4.h"
#include "masterdata/ui/FrmDevInput.h"
#include "masterdata/ui/FrmInpPruef.h"

WindowRecordEditors::WindowRecordEditors(Form4& customer, FrmDevInput& deviceType, FrmInpPruef& tester)
    : m_customer(customer)
    , m_deviceType(deviceType)
    , m_tester(tester)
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

void WindowRecordEditors::completeNewTester(DataSet&)
{
    Modal::exec(m_tester);
}
