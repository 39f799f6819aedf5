// The two paths a user waits for in the desktop program: a protocol from the device view's
// double-click to its preview page, and the summary of the device list to its preview.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "protocol/StoredProtocol.h"
#include "reports/ProtocolReport.h"
#include "reports/ProtocolTemplate.h"
#include "reports/ReportLinks.h"
#include "reports/SummaryList.h"
#include "reports/SummaryTemplate.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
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

// As the protocol window does it: find the test, load its record, generate the rows, query the
// report, prepare the preview's pages, delete the rows. The device view has narrowed the tests
// to the device's own.
double showProtocol(DataModule& data, TestKey test)
{
    QElapsedTimer clock;
    clock.start();
    data.deviceTests.close();
    data.deviceTests.setSelectCondition("a.ID_PID = :ID_PID", {{"ID_PID", test.idPid}});
    data.deviceTests.open();
    StoredProtocol protocol(data, test);
    protocol.prepareRows([] { return QString(); });
    selectProtocolReportRows(data, test);
    {
        ReportPreviewWindow preview(protocolTemplate(), protocolReportLink(data.protocolReport), data.database.path());
        showFirstPage(preview);
    }
    protocol.removeRows();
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
            times.push_back(showProtocol(data, TestKey{device, 1 + i % testsPerDevice}));
        }
        out << "Protokollfenster (suchen, laden, erzeugen, Vorschauseite, löschen) auf " << sizes.devices
            << " Geräten / " << sizes.tests << " Prüfungen: " << kProtocols << " Protokolle, erstes " << times.front()
            << " ms, Median " << median(std::vector<double>(times.begin() + 1, times.end())) << " ms, höchstens "
            << *std::max_element(times.begin() + 1, times.end()) << " ms (Ziel < 50 ms)\n";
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
            data.summaryReport.close();
            data.summaryReport.open();
            ReportPreviewWindow preview(summaryTemplate(), summaryReportLink(data.summaryReport), data.database.path());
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
