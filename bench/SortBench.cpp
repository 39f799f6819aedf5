// The device list sorted by each of its columns on a large database, as a click on a header
// does: the engine sorts, the list is reopened on the device it was on and the first screen of
// rows fetched.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListSort.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

int runSortBench(const QStringList& args)
{
    QTextStream out(stdout);
    const BenchSizes sizes;
    const QString path = benchDatabase(benchFolder(args), sizes);
    DataModule module;
    module.activate(path);
    DataSet& devices = module.deviceList;
    devices.open();
    if (devices.canFetchMore())
        devices.fetchMore();
    out << "Datenbank: " << sizes.devices << " Geräte, " << sizes.tests
        << " Prüfungen; Sortieren je Spalte auf und ab (Median aus 5, Ziel je <= 100 ms)" << Qt::endl;
    double slowest = 0;
    for (const DeviceListColumn& column : deviceListColumns()) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            std::vector<double> times;
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer clock;
                clock.start();
                devicelistsort::sortBy(devices, column.field, order);
                if (devices.canFetchMore())
                    devices.fetchMore();
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            const double ms = median(times);
            slowest = std::max(slowest, ms);
            out << "  " << column.header << (order == Qt::AscendingOrder ? " auf: " : " ab: ") << ms << " ms"
                << Qt::endl;
        }
    }
    devicelistsort::sortBy(devices, QString(), Qt::AscendingOrder);
    out << "Langsamste Spalte: " << slowest << " ms" << (slowest <= 100 ? "" : "  (über dem Ziel)") << Qt::endl;
    module.closeConnection();
    return 0;
}
