// The two paths a user waits for in the desktop program: a protocol from the device view's
// double-click to its preview page, and the summary of the device list to its preview.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "protocol/ProtocolSheet.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ProtocolTemplate.h"
#include "reports/SummaryList.h"
#include "reports/SummaryTemplate.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {
constexpr int kProtocols = 200;
constexpr int kSummaryRepeats = 3;

double milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Lays the pages out and draws the first one, as the preview window shows it.
void showFirstPage(ReportPreviewWindow& preview)
{
    preview.refresh();
    preview.pageView->grab(preview.pageView->pageRect(0));
}

// As the protocol window does it: read the test's sheet by its key, prepare the preview's pages
// and draw the first. Nothing when the test has no sheet.
std::optional<double> showProtocol(DataModule& data, TestKey test)
{
    QElapsedTimer clock;
    clock.start();
    LoadedProtocolSheet loaded = loadProtocolSheet(data.database, test, [] { return QString(); });
    if (!loaded.sheet)
        return std::nullopt;
    ReportPreviewWindow preview(protocolTemplate(), std::make_shared<const ProtocolSheetRows>(std::move(*loaded.sheet)),
                                data.database.path());
    showFirstPage(preview);
    return milliseconds(clock);
}
}

int runWindowBench(const QStringList& args)
{
    QTextStream out(stdout);
    const QString folder = benchFolder(args);
    {
        const BenchSizes sizes; // 100,000 devices, 300,000 tests
        DataModule data;
        data.activate(benchDatabase(folder, sizes));
        const int testsPerDevice = sizes.tests / sizes.devices;
        std::vector<double> times;
        for (int i = 0; i < kProtocols; ++i) {
            // Devices spread over the whole file, each test of a device in turn.
            const int device = 1 + int((long(i) * 7919) % sizes.devices);
            const std::optional<double> shown = showProtocol(data, TestKey{device, 1 + i % testsPerDevice});
            if (!shown) {
                out << "Prüfung " << device << " hat kein Protokoll.\n";
                return 1;
            }
            times.push_back(*shown);
        }
        out << "Protokollfenster (Blatt lesen, Vorschauseite) auf " << sizes.devices << " Geräten / " << sizes.tests
            << " Prüfungen: " << kProtocols << " Protokolle, erstes " << times.front() << " ms, Median "
            << median(std::vector<double>(times.begin() + 1, times.end())) << " ms, höchstens "
            << *std::max_element(times.begin() + 1, times.end()) << " ms (Ziel ≤ 10 ms)\n";
        data.closeConnection();
    }
    {
        const BenchSizes sizes{100, 10000, 10000, 10, 50};
        DataModule data;
        data.activate(benchDatabase(folder, sizes));
        std::vector<double> times;
        std::vector<double> fills;
        int devices = 0;
        int pages = 0;
        for (int run = 0; run < kSummaryRepeats; ++run) {
            // The device list as the user sees it before choosing the overview: every row read.
            data.deviceList.last();
            QElapsedTimer clock;
            clock.start();
            SummaryList summary(data);
            devices = summary.fillFromDeviceList();
            fills.push_back(milliseconds(clock));
            ReportPreviewWindow preview(summaryTemplate(), summary.reportRows(), data.database.path());
            showFirstPage(preview);
            pages = preview.pageCount();
            times.push_back(milliseconds(clock));
            summary.clear();
        }
        out << "Übersicht von " << devices << " Geräten bis zur ersten Vorschauseite (" << pages << " Seiten): Median "
            << median(times) << " ms, höchstens " << *std::max_element(times.begin(), times.end())
            << " ms (Ziel < 1000 ms); davon T_SPROTO füllen: Median " << median(fills) << " ms\n";
        data.closeConnection();
    }
    return 0;
}
