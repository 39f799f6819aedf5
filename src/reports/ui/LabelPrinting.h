#pragma once

#include "reports/LabelLayout.h"

class DataModule;
class QWidget;

/// Printing test labels from the desktop: the stock is asked for (the last one chosen offered
/// first, remembered in the program's settings), then the labels show in the report preview,
/// which prints them through the print dialog or saves them as PDF.
namespace labelprinting {

LabelLayout rememberedLayout();
void rememberLayout(LabelLayout layout);

/// The labels of the devices the device list shows; with idPid above 0 that device's, as the
/// database holds it now.
void showForDeviceList(DataModule& module, int idPid, QWidget* parent);

}
