/*
 * Wraps the customer, device type and inspector editor dialogs as RecordEditors: each completeNew
 * call takes the new current row in mode None and shows the editor modally, returning true only if
 * it is accepted.
 */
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

    bool completeNewCustomer(DataSet& customers) override;
    bool completeNewDeviceType(DataSet& deviceTypes) override;
    bool completeNewInspector(DataSet& inspectors) override;

private:
    CustomerEditor& m_customer;
    DeviceTypeEditor& m_deviceType;
    InspectorEditor& m_inspector;
};
