#pragma once

#include "masterdata/RecordEditors.h"

class Form4;
class FrmDevInput;
class FrmInpPruef;

/// The creation operations' editors as the program's editor windows, shown modally.
class WindowRecordEditors : public RecordEditors
{
public:
    WindowRecordEditors(Form4& customer, FrmDevInput& deviceType, FrmInpPruef& tester);

    void completeNewCustomer(DataSet& customers) override;
    void completeNewDeviceType(DataSet& deviceTypes) override;
    void completeNewTester(DataSet& testers) override;

private:
    Form4& m_customer;
    FrmDevInput& m_deviceType;
    FrmInpPruef& m_tester;
};
