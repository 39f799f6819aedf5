#pragma once

class TestDatabase;

/// Devices for runs over the protocols of many devices, in device-list order, with the devices of
/// storeTestDevices(): "G7" with tests 1 (order number "A-1") and 2 (none: the latest), "G8" with
/// test 1 (none), "A/B 9" with test 1 (order number "A-9"), "G10" whose only test holds 10 bytes
/// of DATEN, and "G11" without tests. Every whole record is the sample standard record, dated
/// 05.03.2016; each device's ID_DAT names its latest test.
void storeBatchDevices(const TestDatabase& db);
