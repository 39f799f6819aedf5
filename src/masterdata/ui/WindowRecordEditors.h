#pragma once

#include "masterdata/RecordEditors.h"

class CustomerEditor;
class DeviceTypeEditor;
class InspectorEditor;

/// The creation operations' editors as the program's editor windows, shown modally.
class WindowRecordEditors : public RecordEditors
{
public:
    WindowRecordEditors(CustomerEditor& customer, DeviceTypeEditor& deviceType, InspectorEditor& inspector);

    void completeNewCustomer(DataSet& customers) override;
    void completeNewDeviceType(DataSet& deviceTypes) override;
    void completeNewInspector(DataSet& inspectors) override;

private:
    CustomerEditor& m_customer;
    DeviceTypeEditor& m_deviceType;
    InspectorEditor& m_inspector;
};
