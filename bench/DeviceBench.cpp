// The device list, its filter and the device view's tests on a large database, as the windows
// use them: a query reopened and the first screen of rows fetched.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "masterdata/DeviceListFilter.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {
// The rows a grid asks for when it first shows a data set.
void fetchFirstScreen(DataSet& ds)
{
    // Only one batch is fetched, which is what makes fetchedCount the first screen.
    if (ds.canFetchMore())
        ds.fetchMore();
}

// Each repeat is timed on its own, and the median of five damps outliers; with an even count it
// would take the upper middle.
double medianMilliseconds(const std::function<void()>& work, int repeat = 5)
{
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// Only the kind is set; value, from and to stay at their defaults until the caller fills them.
FilterCondition condition(FilterCondition::Kind kind)
{
    FilterCondition c;
    c.kind = kind;
    return c;
}
}

int runDeviceBench(const QStringList& args)
{
    QTextStream out(stdout);
    const BenchSizes sizes;
    const QString path = benchDatabase(benchFolder(args), sizes);
    DataModule module;
    module.activate(path);
    DataSet& devices = module.deviceList;
    out << "Datenbank: " << sizes.devices << " Geräte, " << sizes.tests << " Prüfungen (Median aus 5, Ziel je < 100 ms)"
        << Qt::endl;

    const double open = medianMilliseconds([&] {
        // Closing first makes every repeat run the query again instead of reusing open rows.
        devices.close();
        devices.open();
        fetchFirstScreen(devices);
    });
    out << "Geräteliste öffnen, erste " << devices.fetchedCount() << " Zeilen: " << open << " ms" << Qt::endl;

    DeviceListFilter byId;
    FilterCondition exact = condition(FilterCondition::Kind::Value);
    exact.value = "G54321";
    byId.setCondition(2, exact);
    const double idFilter = medianMilliseconds([&] {
        byId.applyTo(devices);
        fetchFirstScreen(devices);
    });
    out << "Filter Geräte-ID genau (" << devices.fetchedCount() << " Zeile): " << idFilter << " ms" << Qt::endl;

    DeviceListFilter byNextTest;
    FilterCondition range = condition(FilterCondition::Kind::Range);
    range.from = "1.3.2018";
    range.to = "31.3.2018";
    byNextTest.setCondition(3, range);
    const double rangeFilter = medianMilliseconds([&] {
        byNextTest.applyTo(devices);
        fetchFirstScreen(devices);
    });
    out << "Filter nächste Prüfung März 2018 (erste " << devices.fetchedCount() << " Zeilen): " << rangeFilter << " ms"
        << Qt::endl;
    // A default filter clears the range filter, so the following locate searches the whole list.
    DeviceListFilter().applyTo(devices);

    devices.first();
    devices.locate("PID", "G54321");
    // The viewed device is read from the current row, which locate has just moved to G54321.
    module.setViewedDevice(devices.field("ID").asInteger(), devices.field("PID").asText());
    int tests = 0;
    const double testPage = medianMilliseconds([&] {
        module.showViewedDeviceTests(true);
        // The count is taken while the tests are shown, and the last repeat's value is printed.
        tests = module.deviceTests.recordCount();
        module.showViewedDeviceTests(false);
    });
    out << "Geräteansicht, Seite Protokolle (" << tests << " Prüfungen, ein und aus): " << testPage << " ms"
        << Qt::endl;
    module.closeConnection();
    return 0;
}
