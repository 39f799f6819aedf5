#pragma once

#include "record/TesterRecord.h"

/// A class I test as inspectors send it: visual inspection (housing and markings passed),
/// protective-conductor resistance 0.1234 Ω (limit 0.3) at 200 mA, insulation 25 MΩ (limit 1)
/// at 500 V, and the function test with a capacitive power factor of 0.85. It gives 13 protocol
/// rows.
TesterRecord sampleStandardRecord();
