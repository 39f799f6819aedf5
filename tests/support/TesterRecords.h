#pragma once

#include "record/TesterRecord.h"

#include <QString>

/// A format-5 tester record of a passed test on 5 March 2016 naming the given device, device
/// designation, customer and tester.
TesterRecord testerRecord(const QString& pid, const QString& deviceName, const QString& customer,
                          const QString& tester);
