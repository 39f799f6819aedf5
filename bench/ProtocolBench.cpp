// Protocols of stored tests as the protocol display produces them: read the test's header and
// record by its key and generate the rows in memory.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "ProtocolBenchDatabase.h"

#include "data/Database.h"
#include "data/SqlStatement.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ProtocolSheet.h"
#include "record/TesterRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <memory>
#include <numeric>
#include <vector>

namespace {
constexpr quint32 bit(int n)
{
    // Only meaningful for n from 0 to 31.
    return 1U << n;
}

// 20 customers, 2500 devices, 10000 tests, 5 inspectors and 10 types, which makes 4 tests per
// device.
const BenchSizes kSizes{20, 2500, 10000, 5, 10};

// LayoutCount is the number of layouts and the modulus used to pick one.
enum Layout { ClassI, ClassII, HeatingElements, Prcd, ClassIII, LayoutCount };

// Records as the inspectors send them, cycling through the layouts; values vary with the test.
TesterRecord realisticRecord(int test)
{
    // spread lies in [0, 1) and repeats every 37 tests; test 37 gives 0 and test 55 gives 18/37.
    const float spread = float(test % 37) / 37.0f;
    TesterRecord record;
    // Tests 1 to 4 become G1 and tests 5 to 8 G2, matching the 4 tests per device that fill writes
    // for kSizes.
    record.set_pid(QString("G%1").arg((test - 1) / 4 + 1));
    record.set_device_name("Bohrmaschine");
    record.set_tester("MM");
    record.set_instrument_serial("SN 123456");
    record.set_measurements2(bit(9));
    // Bit 27 is left out only for tests that are multiples of 11.
    record.set_options(bit(24) | bit(25) | bit(26) | (test % 11 ? bit(27) : 0U));
    record.set_pe_test_current(200.0f);
    record.set_iso_test_voltage(500.0f);
    const float power[]
        = {229.5f + spread, 1.2f + spread, 250.0f, 276.4f, 117.9f, spread > 0.5f ? 0.9f : -0.85f, 49.98f};
    for (int i = 0; i < TesterRecord::AuxValueCount; ++i)
        record.set_aux_value(i, power[i]);

    const auto setValues = [&record](std::initializer_list<float> values) {
        int index = 0;
        for (float value : values)
            record.set_value(index++, value);
    };
    // test % 5 picks the layout: test 5 is ClassI, test 1 ClassII and test 4 Prcd.
    switch (test % LayoutCount) {
    case ClassI:
        record.set_measurements(bit(0) | bit(1) | bit(3) | bit(15));
        setValues({0.05f + spread * 0.4f, 0.3f, 1.5f + spread * 30.0f, 1.0f, 0.2f + spread, 3.5f});
        break;
    case ClassII:
        record.set_options(record.options() | 1U << 8);
        record.set_measurements(bit(1) | bit(4) | bit(15));
        setValues({5.0f + spread * 20.0f, 2.0f, 0.08f + spread * 0.3f, 0.5f});
        break;
    case HeatingElements:
        record.set_options(record.options() | 3U << 8);
        record.set_measurements(bit(0) | bit(1) | bit(2));
        setValues({0.12f + spread, 0.3f, 0.8f + spread, 1.0f, 0.2f + spread * 25.0f, 3.5f});
        break;
    case Prcd:
        record.set_measurements(bit(13) | bit(15));
        record.set_measurements2(bit(0) | bit(1) | bit(9) | bit(14));
        record.set_options(record.options() | (test % 3) << 17);
        record.set_extra_flags(test % 13 ? 0x7F : 0x0F);
        setValues({0.1f + spread * 0.2f, 0.3f, 3.0f + spread * 10.0f, 1.0f});
        for (int i = 0; i < 5; ++i)
            record.set_aux_value(i, 10.0f + spread * 150.0f / float(i + 1));
        break;
    case ClassIII:
        record.set_options(record.options() | 2U << 8);
        record.set_measurements(bit(9) | bit(10));
        // ClassIII sets no measured values, so only the options, measurements and aux values set
        // above apply.
        break;
    }
    return record;
}
}

// Each call starts from a fresh copy of the generated file and replaces every test's 256-byte
// pattern blob with the bytes of realisticRecord, using the test IDs 1 to tests that fill
// assigned.
QString protocolBenchDatabase(const QStringList& args)
{
    const QString folder = benchFolder(args);
    const QString generated = benchDatabase(folder, kSizes);
    const QString path = QDir(folder).filePath("protocol-bench.fdb");
    QFile::remove(path);
    QFile::copy(generated, path);

    Database db;
    db.open(path);
    {
        SqlStatement update(db, "UPDATE T_PDATEN SET DATEN = :DATEN WHERE ID = :ID");
        for (int test = 1; test <= kSizes.tests; ++test) {
            const QByteArray daten = realisticRecord(test).toBytes();
            // Only ID and DATEN are bound, so every other name gets the record bytes.
            update.execute([&](const QString& name) { return name == "ID" ? QVariant(test) : QVariant(daten); });
        }
    }
    db.close();
    return path;
}

namespace {
// Counts the generated rows without keeping them, so the measurement covers generation alone.
struct CountingSink : ProtocolRowSink
{
    void appendProtocolRow(int, const ProtocolRow&) override { ++rows; }
    long rows = 0;
};

struct DisplayRun
{
    int shown = 0;
    long rows = 0;
    std::vector<double> secondsPerTest;
};

// Reads the protocol sheets of the tests first..last (numbered in device order) as the protocol
// display does; every testsPerSession tests the connection starts anew.
DisplayRun showProtocols(const QString& path, int first, int last, int testsPerSession)
{
    // With kSizes this is 4, the same split that fill used when it wrote the tests.
    const int testsPerDevice = kSizes.tests / kSizes.devices;
    Database db;
    std::unique_ptr<ProtocolSheetReader> sheets;
    DisplayRun run;
    QElapsedTimer clock;
    for (int test = first; test <= last; ++test) {
        clock.restart();
        // This is also true for the first test, which opens the first connection. The reader is
        // released before close and rebuilt after open, so it never outlives its connection.
        if ((test - first) % testsPerSession == 0) {
            sheets.reset();
            db.close();
            db.open(path);
            sheets = std::make_unique<ProtocolSheetReader>(db);
        }
        // Test 6 maps to device 2 and index 2, the ID_PID and ID_PIDIND that fill wrote for it.
        const TestKey key{(test - 1) / testsPerDevice + 1, (test - 1) % testsPerDevice + 1};
        // Only tests whose sheet loads are counted as shown, and their rows are added to the
        // total.
        if (const LoadedProtocolSheet loaded = sheets->load(key, [] { return QString(); }); loaded.sheet) {
            ++run.shown;
            run.rows += long(loaded.sheet->rows.size());
        }
        // A test's time includes any reconnect done at its start.
        run.secondsPerTest.push_back(double(clock.nsecsElapsed()) / 1e9);
    }
    sheets.reset();
    db.close();
    return run;
}

double sum(const std::vector<double>& values, std::size_t from, std::size_t count)
{
    // The caller must keep from + count within the vector.
    return std::accumulate(values.begin() + from, values.begin() + from + count, 0.0);
}
}

int runProtocolBench(const QStringList& args)
{
    QTextStream out(stdout);

    std::vector<TesterRecord> records;
    for (int test = 1; test <= kSizes.tests; ++test)
        records.push_back(realisticRecord(test));
    CountingSink counted;
    QElapsedTimer clock;
    clock.start();
    for (const TesterRecord& record : records)
        generateProtocol(record, {"i.O.", "n.i.O."}, counted);
    const double generationSeconds = double(clock.nsecsElapsed()) / 1e9;
    out << "Protokolle aus " << kSizes.tests
        << " gespeicherten Prüfungen, 5 Aufbauten (SK I, SK II, SK Ie, PRCD, SK III)\n";
    out << "Erzeugung im Speicher: " << counted.rows << " Zeilen, " << qRound(kSizes.tests / generationSeconds)
        << " Prüfungen/s\n";

    constexpr int kSession = 100;
    const DisplayRun sessions = showProtocols(protocolBenchDatabase(args), 1, kSizes.tests, kSession);
    const double sessionSeconds = sum(sessions.secondsPerTest, 0, sessions.secondsPerTest.size());
    out << "Wie die Protokollanzeige (Kopf und DATEN nach Schlüssel lesen, Zeilen erzeugen), neue Verbindung nach je "
        << kSession << " Prüfungen: " << sessions.shown << " Prüfungen, " << sessions.rows << " Zeilen in "
        << sessionSeconds << " s, " << qRound(sessions.shown / sessionSeconds) << " Prüfungen/s\n";

    // Nothing is written, so a long session must not slow down as it goes.
    constexpr int kLongSession = 2000;
    constexpr int kWindow = 100;
    const DisplayRun longSession = showProtocols(protocolBenchDatabase(args), 1, kLongSession, kLongSession);
    // The first window starts at index 1 and divides by 99, so test 1, which includes opening the
    // connection, is left out.
    out << "Eine Transaktion über " << kLongSession << " Anzeigen: erste " << kWindow << " je "
        << 1000 * sum(longSession.secondsPerTest, 1, kWindow - 1) / (kWindow - 1) << " ms, letzte " << kWindow << " je "
        << 1000 * sum(longSession.secondsPerTest, kLongSession - kWindow, kWindow) / kWindow << " ms\n";
    // Success requires that every test produced a sheet in both runs.
    return sessions.shown == kSizes.tests && longSession.shown == kLongSession ? 0 : 1;
}
