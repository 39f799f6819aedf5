// The two reports as PDF: one protocol, and the summary of 10,000 devices.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "ProtocolBenchDatabase.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "protocol/ProtocolSheet.h"
#include "reports/ProtocolReport.h"
#include "reports/SummaryList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <ctime>
#include <functional>
#include <stdexcept>

namespace {
// A protocol with visual inspection, measurements and function test, on one page.
constexpr int kProtocolRows = 20;
// The first export is timed on its own, so the per-PDF figure is the average of these later
// repeats only.
constexpr int kProtocolRepeats = 20;

// Wall and process CPU seconds of work: on a shared machine the wall time shows mostly the wait
// for a core, the CPU time what the work costs.
struct Seconds
{
    double wall = 0;
    double cpu = 0;

    // Both times are divided by the same count; callers pass fixed positive counts, so there is no
    // division by zero.
    Seconds per(int count) const { return {wall / count, cpu / count}; }
};

// Wall time comes from the monotonic timer in nanoseconds, CPU time from the std::clock difference
// divided by CLOCKS_PER_SEC, both taken around the same call.
Seconds secondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpu = std::clock();
    work();
    return {double(clock.nsecsElapsed()) / 1e9, double(std::clock() - cpu) / CLOCKS_PER_SEC};
}

QString milliseconds(const Seconds& s)
{
    // Two decimals in milliseconds, e.g. wall 0.003125 s and CPU 0.0029 s give "3.13 ms (CPU 2.90
    // ms)".
    return QString("%1 ms (CPU %2 ms)").arg(s.wall * 1000, 0, 'f', 2).arg(s.cpu * 1000, 0, 'f', 2);
}

// A stored test's sheet with the rows of a full set of measurements.
ProtocolSheet fullSheet(Database& db)
{
    // Test {1, 1} must have a sheet; otherwise the refusal text is thrown, and nothing in
    // runReportBench catches it, so the whole bench ends there.
    LoadedProtocolSheet loaded = loadProtocolSheet(db, TestKey{1, 1}, [] { return QString(); });
    if (!loaded.sheet)
        throw std::runtime_error(loaded.refusal.toStdString());
    ProtocolSheet sheet = std::move(*loaded.sheet);
    // The stored rows are replaced, so the PDF always has kProtocolRows rows whatever test {1, 1}
    // held; only the first row carries "Sichtprüfung".
    sheet.rows.clear();
    for (int pos = 1; pos <= kProtocolRows; ++pos)
        sheet.rows.push_back(
            {pos == 1 ? "Sichtprüfung" : "", QString("Messung %1").arg(pos), "0,25", "10 A", {}, "0,30"});
    return sheet;
}
}

int runReportBench(const QStringList& args)
{
    QTextStream out(stdout);
    const QString folder = benchFolder(args);
    const QString protocolPdf = QDir(folder).filePath("protokoll.pdf");
    {
        Database db;
        db.open(protocolBenchDatabase(args));
        const ProtocolSheet sheet = fullSheet(db);
        int pages = 0;
        // The page count is taken from this first export only; the repeats overwrite the same
        // file.
        const Seconds first = secondsOf([&] { pages = exportProtocolPdf(sheet, protocolPdf); });
        const Seconds protocol = secondsOf([&] {
                                     for (int i = 0; i < kProtocolRepeats; ++i)
                                         exportProtocolPdf(sheet, protocolPdf);
                                 }).per(kProtocolRepeats);
        out << "Protokoll (" << kProtocolRows << " Zeilen, " << pages << " Seiten): erstes " << milliseconds(first)
            << ", danach " << milliseconds(protocol) << " je PDF (Ziel ≤ 4 ms; Satz, Schreiben)" << Qt::endl;
        // As a protocol of a stored test is written: its sheet read by key, then the PDF.
        const int tests = 200;
        const Seconds loaded = secondsOf([&] {
                                   for (int i = 0; i < tests; ++i) {
                                       // Since i stays below 200, the device is i + 1 and the test
                                       // cycles 1 to 4, e.g. i = 5 gives {6, 2}. A test without a
                                       // sheet is skipped but still counts in the divisor.
                                       const TestKey key{1 + i % 2500, 1 + i % 4};
                                       const LoadedProtocolSheet read
                                           = loadProtocolSheet(db, key, [] { return QString(); });
                                       if (read.sheet)
                                           exportProtocolPdf(*read.sheet, protocolPdf);
                                   }
                               }).per(tests);
        out << "Protokoll einer gespeicherten Prüfung (Blatt lesen, Satz, Schreiben): " << milliseconds(loaded)
            << " je PDF" << Qt::endl;
        // Closed before the summary part, which opens a different database through a DataModule.
        db.close();
    }

    const BenchSizes sizes{100, 10000, 10000, 10, 50};
    DataModule module;
    module.activate(benchDatabase(folder, sizes));
    SummaryList summary(module);
    int devices = 0;
    int pages = 0;
    const Seconds fill = secondsOf([&] { devices = summary.fillFromDeviceList(); });
    const QString summaryPdf = QDir(folder).filePath("uebersicht.pdf");
    const Seconds report = secondsOf([&] { pages = summary.exportPdf(summaryPdf); });
    // Timed apart and left out of the combined figure below.
    const Seconds clear = secondsOf([&] { summary.clear(); });
    // The combined time adds wall to wall and CPU to CPU of filling and exporting; clearing is not
    // part of it.
    out << "Übersicht: " << devices << " Geräte in T_SPROTO " << milliseconds(fill) << ", PDF " << milliseconds(report)
        << " für " << pages << " Seiten, zusammen " << milliseconds({fill.wall + report.wall, fill.cpu + report.cpu})
        << " (Ziel ≤ 1 s), T_SPROTO leeren " << milliseconds(clear) << "\n";
    // Sizes are truncated to whole KiB; protocol.pdf holds whichever protocol was exported last in
    // the loop above.
    out << "PDF-Größen: Protokoll " << QFileInfo(protocolPdf).size() / 1024 << " KiB, Übersicht "
        << QFileInfo(summaryPdf).size() / 1024 << " KiB\n";
    module.closeConnection();
    return 0;
}
