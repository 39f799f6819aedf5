#pragma once

#include "gui/WindowSelection.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/DeviceTypeListWindow.h"
#include "masterdata/ui/DeviceWindow.h"
#include "masterdata/ui/LocationWindow.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"

#include <memory>

/// The device view with the location chooser and the device-type chooser it opens, built as the
/// program builds them, on a fresh database holding deviceRows().
class DeviceWindowsFixture : protected ModuleFixture
{
protected:
    WindowSelection m_selection;
    std::unique_ptr<DeviceTypeEditor> m_typeEditor;
    std::unique_ptr<LocationWindow> m_locationChooser;
    std::unique_ptr<DeviceWindow> m_deviceWindow;

    void openWindows()
    {
        createDatabase(deviceRows());
        activate();
        m_typeEditor = std::make_unique<DeviceTypeEditor>(*m_module);
        m_locationChooser = std::make_unique<LocationWindow>(*m_module, m_selection, nullptr);
        m_deviceWindow = std::make_unique<DeviceWindow>(*m_module, m_selection, *m_locationChooser, [this] {
            return std::make_unique<DeviceTypeListWindow>(*m_module, m_selection, *m_typeEditor, nullptr);
        });
    }
    /// Windows go before the module they are bound to.
    void closeWindows()
    {
        m_deviceWindow.reset();
        m_locationChooser.reset();
        m_typeEditor.reset();
        release();
        m_selection = WindowSelection();
    }
    /// Makes the device the device list's current row, as a click in the list does.
    void pickDevice(int datenId)
    {
        DataSet& devices = m_module->deviceList;
        devices.first();
        QVERIFY(devices.locate("ID", datenId));
        m_selection.selectedDatenId = datenId;
    }
};
