// The device list sorted by each of its columns on a large database, as a click on a header
// does: the engine sorts, the list is reopened on the device it was on and the first screen of
// rows fetched. The device is one on the first screen; a device further down costs the rows
// before it as well, shown apart.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "BenchFigures.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/DeviceSortKeys.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListSort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
    // The first click reads rows no click read before: after an import it also clears away the
    // old versions of the rows the import changed.
    out << "Erster Klick (Seriennummer): " << click("SERIENNR", Qt::AscendingOrder) << " ms" << Qt::endl;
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

    // A row many devices share, changed by another program, on a copy (the old versions of the
    // keys would burden every later run): the next click refreshes the keys of those devices, and
    // the first read of them clears the old versions away.
    const QString changes = QDir(benchFolder(args)).filePath("sort-changes.fdb");
    QFile::remove(changes);
    QFile::copy(path, changes);
    QFile(changes).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    module.activate(changes);
    devices.open();
    const auto changedElsewhere = [&](const QString& what, const QString& change, const QString& field) {
        Database other;
        other.open(changes);
        other.execute(change);
        other.close();
        QElapsedTimer catchUp;
        catchUp.start();
        const bool done = devicesortkeys::bringUpToDate(module.database);
        out << what << ": Schlüssel nachgeführt in " << catchUp.elapsed() << " ms" << (done ? "" : " (nicht)")
            << ", erster Klick danach " << click(field, Qt::AscendingOrder) << " ms, zweiter "
            << click(field, Qt::DescendingOrder) << " ms" << Qt::endl;
    };
    changedElsewhere("Gerätetyp umbenannt (" + QString::number(sizes.devices / sizes.deviceTypes) + " Geräte)",
                     "UPDATE T_DEVICE SET TYP = 'neu' WHERE ID = 2", "TYP");
    changedElsewhere("Intervalltext geändert (alle Geräte)", "UPDATE T_INTERVALL SET INTVTXT = 'neu' WHERE ID = 2",
                     "INTVTXT");
    module.closeConnection();
    QFile::remove(changes);
    return 0;
}
