#pragma once

#include "record/TesterRecord.h"

/// A class I test as inspectors send it: visual inspection (housing and markings passed),
/// protective-conductor resistance 0.1234 Ω (limit 0.3) at 200 mA, insulation 25 MΩ (limit 1)
/// at 500 V, and the function test with a capacitive power factor of 0.85. It gives 13 protocol
/// rows.
TesterRecord sampleStandardRecord();

/// The sample record as the tester sends it for the passed test of device "815" (instrument
/// 123456), with the frame's control bytes 0x14 '5' 0x0A 0x02 in its reserved bytes 250 to 253.
TesterRecord sampleFinishedRecord();
