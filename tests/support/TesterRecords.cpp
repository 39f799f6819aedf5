/*
 * Builds a tester record with a fixed version, date, serial, measurement and option words and two
 * measured values. The given device, designation, customer and tester texts are filled in.
 */
#include "support/TesterRecords.h"

TesterRecord testerRecord(const QString& pid, const QString& deviceName, const QString& customer, const QString& tester)
{
    TesterRecord record;
    record.set_version(0x07000000);
    record.set_pid(pid);
    record.set_device_name(deviceName);
    record.set_customer(customer);
    record.set_tester(tester);
    record.set_test_date(0x04650000);
    record.set_instrument_serial("SN-4711");
    record.set_measurements(0x3);
    record.set_options(0x80000000);
    record.set_value(0, 0.12f);
    record.set_value(1, 0.3f);
    return record;
}
