#include "shell/DemoDatabase.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Schema.h"
#include "import/HeadlessImportUi.h"
#include "import/ImportFolder.h"
#include "import/ImportRun.h"
#include "masterdata/HeadlessRecordEditors.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace demodatabase {

namespace {

struct DeviceType
{
    const char* designation; // at most 20 characters: the record's field
    int protectionClass;     // 0 SK I, 1 SK II, 2 SK III, 3 SK Ie
    quint32 steps;           // MESSUNG
    bool prcd;
    // Mains voltage, current, active, apparent and reactive power, power factor, frequency.
    std::array<float, TesterRecord::AuxValueCount> functionTest;
};

// Master rows are stored before the import, so it finds them instead of creating bare ones.
const char* const kMasterRows[] = {
    "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, ANREDE, NACHNAME, VORNAME, STRASSE, PLZ, ORT, TEL)"
    " VALUES (10001, 10001, '10001', 'Firma', 'Bäckerei Sonnenschein', '', 'Hauptstraße 12', '50667', 'Köln',"
    " '0221 123456')",
    "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, ANREDE, NACHNAME, VORNAME, STRASSE, PLZ, ORT, TEL)"
    " VALUES (10002, 10002, '10002', 'Firma', 'Schreinerei Holzwurm', '', 'Am Sägewerk 3', '53111', 'Bonn',"
    " '0228 98765')",
    "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, ANREDE, NACHNAME, VORNAME, STRASSE, PLZ, ORT, TEL)"
    " VALUES (10003, 10003, '10003', 'Herr', 'Grünewald', 'Jürgen', 'Lindenallee 7', '40213', 'Düsseldorf',"
    " '0211 445566')",
    "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, ANREDE, VORNAME, NACHNAME, PRORT, QUALI, PRAUSBILD)"
    " VALUES (1, 'JM', 'Herr', 'Jan', 'Meier', 'Köln', 'Elektrofachkraft', 'Elektroniker')",
    "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, ANREDE, VORNAME, NACHNAME, PRORT, QUALI, PRAUSBILD)"
    " VALUES (2, 'AK', 'Frau', 'Anna', 'König', 'Bonn', 'Elektrofachkraft', 'Elektromeisterin')",
    "INSERT INTO T_NEHMER (ID_NEHMER, N_NAME, N_STRASSE, N_PLZ, N_ORT, N_TEL, N_MAIL)"
    " VALUES (1, 'Elektro Prüfdienst', 'Werkstraße 5', '50825', 'Köln', '0221 555000', 'info@example.org')",
    "INSERT INTO T_ORT (ID, ORT, GEBAEUDE, ETAGE, RAUM) VALUES (2, 'Backstube', 'Haus A', 'EG', '1')",
};

const DeviceType kDeviceTypes[] = {
    {"Wasserkocher", 0, 0x0000800Bu, false, {230.1f, 8.65f, 1985.f, 1990.f, 140.f, 0.998f, 50.0f}},
    {"Bohrmaschine", 1, 0x00008012u, false, {229.8f, 3.1f, 650.f, 713.f, 293.f, 0.91f, 50.0f}},
    {"Kaffeemaschine", 0, 0x0000800Bu, false, {230.4f, 6.2f, 1420.f, 1426.f, 130.f, 0.995f, 49.9f}},
    {"Heizlüfter", 3, 0x0000800Bu, false, {229.6f, 8.7f, 1995.f, 1998.f, 110.f, 0.998f, 50.0f}},
    {"LED-Leuchte 12V", 2, 0x00000202u, false, {}},
    {"PRCD-Verlängerung", 0, 0x00002000u, true, {}},
};

// What a healthy appliance measures, per step bit: well inside every limit.
constexpr float kHealthyValues[] = {0.10f, 15.0f, 0.25f, 0.30f, 0.03f, 0.03f};
// Repeated tests scatter around the healthy value without a direction.
constexpr float kScatter[] = {1.0f, 1.15f, 1.05f};

// What a newcomer should find besides healthy appliances: each planted value names its device
// (index), test, step bit, value and the limit the tester recorded (0: the usual one).
struct PlantedValue
{
    int device;
    int test;
    int bit;
    float value;
    float limit;
};
const PlantedValue kPlanted[] = {
    // Device 2, a coffee machine, ages: its protective-conductor resistance creeps up.
    {2, 0, 0, 0.12f, 0},
    {2, 1, 0, 0.19f, 0},
    {2, 2, 0, 0.26f, 0},
    // Device 8, another one, has an insulation resistance falling toward its limit.
    {8, 0, 1, 12.0f, 0},
    {8, 1, 1, 6.0f, 0},
    {8, 2, 1, 2.5f, 0},
    // Device 14's newest protective-conductor resistance lies just below the limit, after a
    // better value at the test before (so it is no trend).
    {14, 1, 0, 0.09f, 0},
    {14, 2, 0, 0.28f, 0},
    // Device 6 was tested with a limit of 0.5 Ohm on its 1.5 m cable.
    {6, 0, 0, 0.11f, 0.5f},
    // Device 9, a fan heater, passed with a protective-conductor current above its limit.
    {9, 0, 3, 3.8f, 0},
    // Device 1, a drill, failed its second test: touch current.
    {1, 1, 4, 0.8f, 0},
};
constexpr int kFailedDevice = 1;
constexpr int kFailedTest = 1;

float usualLimit(int bit, int protectionClass)
{
    static constexpr float kInsulation[] = {1.0f, 2.0f, 0.25f, 0.3f};
    switch (bit) {
    case 0:
        return 0.3f;
    case 1:
        return kInsulation[protectionClass];
    case 2:
    case 3:
        return 3.5f;
    default:
        return 0.5f;
    }
}

/// Sets the value and limit of every measurement the record's step word selects.
void setMeasuredValues(TesterRecord& r, int device, int test, int protectionClass)
{
    const float spread = 1.0f + 0.05f * float(device % 4);
    int index = 0;
    for (int bit = 0; bit < int(std::size(kHealthyValues)); ++bit) {
        if (!((r.stepWord() >> bit) & 1u))
            continue;
        float value = kHealthyValues[bit] * kScatter[test % 3] * spread;
        float limit = usualLimit(bit, protectionClass);
        for (const PlantedValue& planted : kPlanted) {
            if (planted.device == device && planted.test == test && planted.bit == bit) {
                value = planted.value;
                limit = planted.limit > 0 ? planted.limit : limit;
            }
        }
        r.set_value(index++, value);
        r.set_value(index++, limit);
    }
}

const char* const kDeviceTypeSql
    = "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, NENNU, NENNI, NENNPWR, LAENGE, ID_SK, ID_NORM,"
      " ID_INTERV, MESSUNG, MESSUNGOPT) VALUES (%1, '%2', 'Typ %1', 'Musterwerk', 230, %3, %4, '1,5', %5, 0, 2, %6, "
      "%7)";

quint32 packedDate(int day, int month, int year)
{
    return quint32(day) << 16 | quint32(month) << 21 | quint32(year - 2014) << 25;
}

quint32 optionWord(const DeviceType& type, bool passed)
{
    quint32 options = quint32(type.protectionClass) << 8 | 0x0F000000u; // visual items passed
    if (type.protectionClass == 3)
        options |= 0x8000u;
    if (passed)
        options |= 0x80000000u;
    return options;
}

TesterRecord record(int device, int test, const DeviceType& type)
{
    static const char* const customers[] = {"10001", "10002", "10003"};
    static const char* const inspectors[] = {"JM", "AK"};
    TesterRecord r;
    r.set_version(0x07000000);
    r.set_pid(QString("E-%1").arg(device + 1, 4, 10, QChar('0')));
    r.set_device_name(QString::fromUtf8(type.designation));
    r.set_customer(customers[device % 3]);
    r.set_tester(inspectors[(device + test) % 2]);
    r.set_instrument_serial("QX-2019-0815");
    r.set_test_date(packedDate(1 + (device * 3 + test * 7) % 27, 1 + (device + test * 5) % 12, 2019 + test));
    const bool passed = !(device == kFailedDevice && test == kFailedTest);
    r.set_options(optionWord(type, passed));
    r.set_pe_test_current(0.2f);
    r.set_iso_test_voltage(500.0f);
    if (type.prcd) {
        r.set_measurements(type.steps);
        r.set_measurements2(0x0000007Fu | 0x200u); // the PRCD steps and the visual inspection
        r.set_extra_flags(passed ? 0x7Fu : 0x3Fu);
        r.set_options(optionWord(type, passed) | 1u << 17);
        for (int i = 0; i < 7; ++i)
            r.set_aux_value(i, 10.0f + float(i) * 3.5f);
    } else {
        r.set_measurements(type.steps);
        r.set_measurements2(0x200u);
        if (r.hasFunctionTest())
            for (int i = 0; i < TesterRecord::AuxValueCount; ++i)
                r.set_aux_value(i, type.functionTest[std::size_t(i)]);
    }
    setMeasuredValues(r, device, test, type.protectionClass);
    return r;
}

void seedMasterRows(const QString& path)
{
    Database db;
    db.open(path);
    for (const char* sql : kMasterRows)
        db.execute(QString::fromUtf8(sql));
    int id = 2; // type 1 is the import's fallback
    for (const DeviceType& type : kDeviceTypes) {
        const quint32 options = optionWord(type, false);
        db.execute(QString::fromUtf8(kDeviceTypeSql)
                       .arg(id++)
                       .arg(QString::fromUtf8(type.designation))
                       .arg(type.protectionClass == 2 ? 1.0 : 8.7)
                       .arg(type.protectionClass == 3 ? 2000 : 1800)
                       .arg(type.protectionClass)
                       .arg(qint32(type.steps))
                       .arg(qint32(options)));
    }
    db.close();
}

}

QList<TesterRecord> sampleRecords()
{
    QList<TesterRecord> records;
    constexpr int devices = 18;
    for (int device = 0; device < devices; ++device) {
        const DeviceType& type = kDeviceTypes[device % std::size(kDeviceTypes)];
        const int tests = 1 + device % 3;
        for (int test = 0; test < tests; ++test)
            records << record(device, test, type);
    }
    return records;
}

qint64 fill(const QString& path)
{
    seedMasterRows(path);

    QTemporaryDir folder;
    const QString file = folder.filePath("DEMO.DAT");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw DatabaseError(out.errorString());
    for (const TesterRecord& r : sampleRecords())
        out.write(r.toBytes());
    out.close();

    QString discarded;
    QTextStream quiet(&discarded);
    DataModule module;
    HeadlessRecordEditors editors;
    HeadlessImportUi ui(file, quiet, quiet, false);
    module.activate(path);
    const ImportResult result = ImportRun(module, editors, ui).run();
    // The import remembered the temporary folder; the user's first import starts at home.
    ImportFolder(module.database).tryRemember({});
    module.closeConnection();
    return result.processedRecords;
}

qint64 create(const QString& path)
{
    schema::createDatabaseFile(path);
    try {
        return fill(path);
    } catch (...) {
        // A half-filled demo would pass for a real database at the next start.
        QFile::remove(path);
        throw;
    }
}

}
