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

#include <functional>
#include <stdexcept>

namespace {
// A protocol with visual inspection, measurements and function test, on one page.
constexpr int kProtocolRows = 20;
constexpr int kProtocolRepeats = 20;

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

// A stored test's sheet with the rows of a full set of measurements.
ProtocolSheet fullSheet(Database& db)
{
    LoadedProtocolSheet loaded = loadProtocolSheet(db, TestKey{1, 1}, [] { return QString(); });
    if (!loaded.sheet)
        throw std::runtime_error(loaded.refusal.toStdString());
    ProtocolSheet sheet = std::move(*loaded.sheet);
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
        const double first = secondsOf([&] { pages = exportProtocolPdf(sheet, protocolPdf); });
        const double protocol = secondsOf([&] {
                                    for (int i = 0; i < kProtocolRepeats; ++i)
                                        exportProtocolPdf(sheet, protocolPdf);
                                })
            / kProtocolRepeats;
        out << "Protokoll (" << kProtocolRows << " Zeilen, " << pages << " Seiten): erstes " << first * 1000
            << " ms, danach " << protocol * 1000 << " ms je PDF (" << pages / protocol << " Seiten/s; Satz, Schreiben)"
            << Qt::endl;
        // As a protocol of a stored test is written: its sheet read by key, then the PDF.
        const int tests = 200;
        const double loaded = secondsOf([&] {
                                  for (int i = 0; i < tests; ++i) {
                                      const TestKey key{1 + i % 2500, 1 + i % 4};
                                      const LoadedProtocolSheet read
                                          = loadProtocolSheet(db, key, [] { return QString(); });
                                      if (read.sheet)
                                          exportProtocolPdf(*read.sheet, protocolPdf);
                                  }
                              })
            / tests;
        out << "Protokoll einer gespeicherten Prüfung (Blatt lesen, Satz, Schreiben): " << loaded * 1000 << " ms je PDF"
            << Qt::endl;
        db.close();
    }

    const BenchSizes sizes{100, 10000, 10000, 10, 50};
    DataModule module;
    module.activate(benchDatabase(folder, sizes));
    SummaryList summary(module);
    int devices = 0;
    int pages = 0;
    const double fill = secondsOf([&] { devices = summary.fillFromDeviceList(); });
    const QString summaryPdf = QDir(folder).filePath("uebersicht.pdf");
    const double report = secondsOf([&] { pages = summary.exportPdf(summaryPdf); });
    const double clear = secondsOf([&] { summary.clear(); });
    out << "Übersicht: " << devices << " Geräte in T_SPROTO " << fill << " s, PDF " << report << " s für " << pages
        << " Seiten (" << pages / report << " Seiten/s), zusammen " << fill + report
        << " s (Ziel ≤ 1 s), T_SPROTO leeren " << clear << " s\n";
    out << "PDF-Größen: Protokoll " << QFileInfo(protocolPdf).size() / 1024 << " KiB, Übersicht "
        << QFileInfo(summaryPdf).size() / 1024 << " KiB\n";
    module.closeConnection();
    return 0;
}
