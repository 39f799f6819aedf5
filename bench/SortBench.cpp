// The device list sorted by each of its columns on a large database, as a click on a header
// does: the engine sorts, the list is reopened on the device it was on and the first screen of
// rows fetched. The device is one on the first screen; a device further down costs the rows
// before it as well, shown apart.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "data/DeviceSortKeys.h"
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
    // As the desktop program opens it: a database made before the stored sort keys gets them.
    QElapsedTimer opening;
    opening.start();
    module.activate(path, DataModule::OlderSchema::Update);
    out << "Öffnen: " << opening.elapsed() << " ms, Sortierschlüssel "
        << (devicesortkeys::kept(module.database) ? "gespeichert" : "nicht gespeichert") << Qt::endl;
    DataSet& devices = module.deviceList;
    devices.open();
    if (devices.canFetchMore())
        devices.fetchMore();
    out << "Datenbank: " << sizes.devices << " Geräte, " << sizes.tests
        << " Prüfungen; Sortieren je Spalte auf und ab (Median aus 5, Ziel je <= 100 ms)" << Qt::endl;
    const auto click = [&devices](const QString& field, Qt::SortOrder order) {
        QElapsedTimer clock;
        clock.start();
        devicelistsort::sortBy(devices, field, order);
        if (devices.canFetchMore())
            devices.fetchMore();
        return double(clock.nsecsElapsed()) / 1e6;
    };
    double slowest = 0;
    for (const DeviceListColumn& column : deviceListColumns()) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // On the first row of the new order, as after a click at the top of the list.
            devicelistsort::sortBy(devices, column.field, order);
            devices.first();
            std::vector<double> times;
            for (int i = 0; i < 5; ++i)
                times.push_back(click(column.field, order));
            const double ms = median(times);
            slowest = std::max(slowest, ms);
            out << "  " << column.header << (order == Qt::AscendingOrder ? " auf: " : " ab: ") << ms << " ms"
                << Qt::endl;
        }
    }
    // The device in the middle of the key order, found again in the new order.
    devicelistsort::sortBy(devices, QString(), Qt::AscendingOrder);
    devices.locate("ID_PID", sizes.devices / 2);
    const int middle = devices.field("ID").asInteger();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        times.push_back(click("PID", Qt::DescendingOrder));
        if (devices.field("ID").asInteger() != middle)
            out << "  Das Gerät ist nach dem Sortieren nicht mehr das aktuelle." << Qt::endl;
    }
    out << "Geräte-ID ab mit dem aktuellen Gerät in Zeile " << devices.recNo() + 1 << ": " << median(times)
        << " ms (die Zeilen davor werden mitgelesen)" << Qt::endl;
    devicelistsort::sortBy(devices, QString(), Qt::AscendingOrder);
    out << "Langsamste Spalte: " << slowest << " ms" << (slowest <= 100 ? "" : "  (über dem Ziel)") << Qt::endl;
    module.closeConnection();
    return 0;
}
