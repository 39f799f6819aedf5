// The import of generated tester data files into an empty database and into one with 100,000
// devices, against the physical floor: the same rows written with plain prepared statements in
// one transaction. Then the import's peak memory, in a process of its own, for a large file into
// a database that already holds as many tests.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlStatement.h"
#include "import/HeadlessImportUi.h"
#include "import/ImportRun.h"
#include "masterdata/HeadlessRecordEditors.h"
#include "record/TesterRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

/// One generated record and the keys the floor writes it under (computed, not looked up).
struct GeneratedTest
{
    TesterRecord record;
    int deviceId = 0;
    bool newDevice = false;
    int customerId = 0;
    int deviceTypeId = 0;
    int testerId = 0;
    int testIndex = 1;
};

// About 1 record in 5 names a new device (every record, into a database without devices);
// customers and inspectors are known except for 1 in 1000.
std::vector<GeneratedTest> generate(int count, const BenchSizes& sizes)
{
    std::vector<GeneratedTest> tests;
    tests.reserve(std::size_t(count));
    int nextDevice = sizes.devices + 1;
    for (int i = 0; i < count; ++i) {
        GeneratedTest t;
        t.newDevice = sizes.devices == 0 || i % 5 == 4;
        t.deviceId = t.newDevice ? nextDevice++ : 1 + int((i * 7919LL) % sizes.devices);
        t.customerId = 10001 + t.deviceId % sizes.customers;
        if (!t.newDevice)
            t.testIndex = 1 + std::max(1, sizes.tests / sizes.devices);
        t.deviceTypeId = 2 + t.deviceId % sizes.deviceTypes;
        t.testerId = 1 + i % sizes.inspectors;
        TesterRecord& r = t.record;
        r.set_version(0x07000000);
        r.set_pid(t.newDevice ? QString("N%1").arg(t.deviceId) : QString("G%1").arg(t.deviceId));
        r.set_device_name(QString("TYP %1").arg(t.deviceTypeId));
        r.set_customer(i % 1000 == 999 ? QString("9%1").arg(i) : QString::number(t.customerId));
        r.set_tester(i % 1000 == 998 ? QString("X%1").arg(i) : QString("P%1").arg(t.testerId));
        r.set_test_date(quint32((1 + i % 28) << 16 | (1 + i % 12) << 21 | (2 + i % 8) << 25));
        r.set_instrument_serial("SN-4711");
        r.set_measurements(0x3);
        r.set_options(i % 10 == 0 ? 0x100 : 0x80000100);
        r.set_value(0, 0.1f + float(i % 100) / 1000);
        r.set_value(1, 0.3f);
        tests.push_back(std::move(t));
    }
    return tests;
}

QString writeDatFile(const QString& path, const std::vector<GeneratedTest>& tests)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Kann %s nicht schreiben", qPrintable(path));
    for (const GeneratedTest& t : tests)
        file.write(t.record.toBytes());
    return path;
}

QString copyOf(const QString& base, const QString& copy)
{
    QFile::remove(copy);
    if (!QFile::copy(base, copy))
        qFatal("Kann %s nicht kopieren", qPrintable(base));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// Process CPU time: the disk makes wall times vary with the machine's load, CPU time much less.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

struct ImportTimes
{
    double activation = 0;
    double run = 0; // the run and the commit
    double runCpu = 0;
    qint64 imported = 0;
};

struct FloorTimes
{
    double run = 0;
    double cpu = 0;
};

ImportTimes timeImport(const QString& database, const QString& datFile)
{
    ImportTimes times;
    QString discarded;
    QTextStream sink(&discarded);
    DataModule module;
    HeadlessRecordEditors editors;
    HeadlessImportUi ui(datFile, sink, sink, false);
    QElapsedTimer clock;
    clock.start();
    module.activate(database);
    times.activation = double(clock.nsecsElapsed()) / 1e9;
    clock.restart();
    const double cpuBefore = cpuSeconds();
    times.imported = ImportRun(module, editors, ui).run().processedRecords;
    module.closeConnection();
    times.run = double(clock.nsecsElapsed()) / 1e9;
    times.runCpu = cpuSeconds() - cpuBefore;
    return times;
}

// The rows the import writes: a device row for a new device, the test row with its record, and
// the device's pointer to its latest test.
FloorTimes timeFloor(const QString& database, const std::vector<GeneratedTest>& tests, int firstTestId)
{
    Database db;
    db.open(database);
    const GeneratedTest* current = nullptr;
    int testId = 0;
    const QDateTime now = QDateTime::currentDateTime();
    const ParamSource params = [&](const QString& name) -> QVariant {
        const TesterRecord& r = current->record;
        if (name == "ID")
            return testId;
        if (name == "ID_PID" || name == "DEVICE")
            return current->deviceId;
        if (name == "PID")
            return r.pid();
        if (name == "ID_KUNDE")
            return current->customerId;
        if (name == "ID_DEV")
            return current->deviceTypeId;
        if (name == "ID_PIDIND")
            return current->testIndex;
        if (name == "PDATUM")
            return formatTestDate(r.test_date());
        if (name == "DATEN")
            return r.toBytes();
        if (name == "POK")
            return r.passed() ? QVariant(QStringLiteral("1")) : QVariant();
        if (name == "ID_PRUEFER")
            return current->testerId;
        if (name == "PSERNR")
            return r.instrument_serial();
        if (name == "NOW")
            return now;
        return {};
    };
    SqlStatement device(db,
                        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT, USRNAME,"
                        " LOGINTIME) VALUES (:DEVICE, :PID, :DEVICE, :ID_KUNDE, NULL, :ID_DEV, NULL, 'USER', :NOW)");
    SqlStatement test(db,
                      "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, DATEN, USRNAME, LOGINTIME, POK,"
                      " ID_PRUEFER, PSERNR) VALUES (:ID, :ID_PID, :ID_PIDIND, :PDATUM, :DATEN, USER,"
                      " CURRENT_TIMESTAMP, :POK, :ID_PRUEFER, :PSERNR)");
    SqlStatement pointer(db,
                         "UPDATE T_DATEN SET ID_DAT = :ID, ID_ORT = COALESCE(ID_ORT, 1), USRNAME = 'USER',"
                         " LOGINTIME = :NOW WHERE ID_PID = :DEVICE");
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    testId = firstTestId;
    for (const GeneratedTest& t : tests) {
        current = &t;
        if (t.newDevice)
            device.execute(params);
        test.execute(params);
        pointer.execute(params);
        ++testId;
    }
    db.close();
    return {double(clock.nsecsElapsed()) / 1e9, cpuSeconds() - cpuBefore};
}

// The peak memory of this process so far, in MB. The high-water mark of its own address space:
// getrusage's figure also holds what the parent had resident when it forked this process, and the
// parent of the full run has just imported 100,000 records.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Imports the file into the database in this process and prints its peak memory.
int runImportChild(const QString& database, const QString& datFile)
{
    QTextStream out(stdout);
    const ImportTimes import = timeImport(database, datFile);
    out << import.imported << " " << import.run << " " << peakRssMb() << "\n";
    return 0;
}

struct Comparison
{
    ImportTimes import;
    FloorTimes floor;
};

// The median of each figure over the runs.
template <typename Times> Times medianOf(std::vector<Times> runs, std::initializer_list<double Times::*> figures)
{
    Times middle = runs.front();
    for (double Times::*figure : figures) {
        std::vector<double> values;
        for (const Times& run : runs)
            values.push_back(run.*figure);
        middle.*figure = median(values);
    }
    return middle;
}

// Import and floor take turns, three runs each, and the medians are compared: a single run's
// wall time swings with the disk's syncs more than the two differ.
Comparison compare(const QString& folder, const QString& base, const BenchSizes& sizes, int count, const QString& label,
                   double target)
{
    constexpr int kRuns = 3;
    QTextStream out(stdout);
    const std::vector<GeneratedTest> tests = generate(count, sizes);
    const QString datFile = writeDatFile(QDir(folder).filePath(QString("import-%1.DAT").arg(count)), tests);
    std::vector<ImportTimes> imports;
    std::vector<FloorTimes> floors;
    for (int run = 0; run < kRuns; ++run) {
        imports.push_back(timeImport(copyOf(base, QDir(folder).filePath("import.fdb")), datFile));
        floors.push_back(timeFloor(copyOf(base, QDir(folder).filePath("floor.fdb")), tests, sizes.tests + 1));
    }
    Comparison c;
    c.import = medianOf(imports, {&ImportTimes::activation, &ImportTimes::run, &ImportTimes::runCpu});
    c.floor = medianOf(floors, {&FloorTimes::run, &FloorTimes::cpu});
    out << count << " Datensätze in " << label << " (" << c.import.imported << " importiert; Median aus " << kRuns
        << " Läufen):\n";
    out << "  Import: " << qRound(count / c.import.run) << " Datensätze/s (" << c.import.run << " s inkl. Commit, CPU "
        << c.import.runCpu << " s; Aktivierung vorher " << c.import.activation << " s)\n";
    out << "  Untergrenze (vorbereitete Anweisungen): " << qRound(count / c.floor.run) << " Datensätze/s ("
        << c.floor.run << " s, CPU " << c.floor.cpu << " s)\n";
    out << "  Verhältnis Import/Untergrenze: " << c.import.run / c.floor.run << " (Ziel <= " << target << "), CPU "
        << c.import.runCpu / c.floor.cpu << "\n";
    out.flush();
    return c;
}

// A database that already holds as many tests as the file has records, the import in a child
// process so that its peak memory is the import's alone.
void measureMemory(const QString& folder)
{
    QTextStream out(stdout);
    constexpr int kRecords = 204800;
    BenchSizes sizes;
    sizes.devices = kRecords / 4;
    sizes.tests = kRecords;
    const QString base = benchDatabase(folder, sizes);
    const QString datFile
        = writeDatFile(QDir(folder).filePath(QString("import-%1.DAT").arg(kRecords)), generate(kRecords, sizes));
    const QString database = copyOf(base, QDir(folder).filePath("memory.fdb"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"import", "--child", database, datFile});
    child.waitForFinished(-1);
    const QStringList figures = QString::fromUtf8(child.readAllStandardOutput()).split(u' ');
    if (child.exitCode() != 0 || figures.size() != 3) {
        out << "Speicher: Messung fehlgeschlagen\n";
        return;
    }
    out << kRecords << " Datensätze in eine Datenbank mit " << sizes.tests << " Prüfungen: " << figures[0].toLongLong()
        << " importiert in " << figures[1].toDouble() << " s, Spitze Arbeitsspeicher " << qRound(figures[2].toDouble())
        << " MB (Ziel <= 100 MB)\n";
    QFile::remove(database);
}

}

int runImportBench(const QStringList& args)
{
    if (args.size() == 3 && args[0] == "--child")
        return runImportChild(args[1], args[2]);
    QTextStream out(stdout);
    const QString folder = benchFolder(args);
    if (args.contains("--memory")) {
        measureMemory(folder);
        return 0;
    }

    BenchSizes empty;
    empty.devices = 0;
    empty.tests = 0;
    out << "Leere Datenbank: " << empty.customers << " Kunden, " << empty.deviceTypes << " Gerätetypen, "
        << empty.inspectors << " Prüfer, keine Geräte\n";
    out.flush();
    compare(folder, benchDatabase(folder, empty), empty, 10000, "die leere Datenbank", 1.5);

    const BenchSizes sizes;
    const QString base = benchDatabase(folder, sizes);
    out << "Datenbank: " << sizes.devices << " Geräte, " << sizes.customers << " Kunden, " << sizes.tests
        << " Prüfungen\n";
    out.flush();
    const Comparison small = compare(folder, base, sizes, 10000, "die volle Datenbank", 2);
    const Comparison large = compare(folder, base, sizes, 100000, "die volle Datenbank", 2);
    out << "Zeit 100.000 / Zeit 10.000: " << large.import.run / small.import.run << " (Ziel <= 11), CPU "
        << large.import.runCpu / small.import.runCpu << "\n";
    out.flush();
    QFile::remove(QDir(folder).filePath("import.fdb"));
    QFile::remove(QDir(folder).filePath("floor.fdb"));

    measureMemory(folder);
    return 0;
}
