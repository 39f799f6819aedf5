/*
 * Builds tester records for tests. The standard record is set field by field. The finished record
 * starts from it, changes its identifiers and option word, and patches its serialised bytes before
 * parsing them back.
 */
#include "support/SampleRecords.h"

TesterRecord sampleStandardRecord()
{
    // Each flag is a single bit and the masks are or-ed into one word. Resistance, insulation and
    // the function test give 1 | 2 | 32768 = 32771.
    constexpr quint32 visualInspection = 1U << 9;
    constexpr quint32 resistance = 1U << 0;
    constexpr quint32 insulation = 1U << 1;
    constexpr quint32 functionTest = 1U << 15;
    constexpr quint32 housingPassed = 1U << 24;
    constexpr quint32 markingsPassed = 1U << 26;

    TesterRecord record;
    record.set_measurements(resistance | insulation | functionTest);
    record.set_measurements2(visualInspection);
    record.set_options(housingPassed | markingsPassed);
    const float values[] = {0.1234f, 0.3f, 25.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        record.set_value(i, values[i]);
    record.set_pe_test_current(200.0f);
    record.set_iso_test_voltage(500.0f);
    const float aux[] = {230.04f, 1.234f, 250.0f, 283.9f, 134.5f, -0.85f, 49.98f};
    for (int i = 0; i < TesterRecord::AuxValueCount; ++i)
        record.set_aux_value(i, aux[i]);
    return record;
}

TesterRecord sampleFinishedRecord()
{
    TesterRecord record = sampleStandardRecord();
    record.set_pid("815");
    record.set_instrument_serial("123456");
    // Keeps the option bits already set and adds bit 31.
    record.set_options(record.options() | 1U << 31);
    // The control bytes go into the serialised form, and fromBytes reads them back, so the
    // returned record carries them.
    QByteArray bytes = record.toBytes();
    bytes[250] = 0x14;
    bytes[251] = '5';
    bytes[252] = 0x0A;
    bytes[253] = 0x02;
    return TesterRecord::fromBytes(bytes);
}
