// Activation (commit, reconnect, open the fourteen data sets) and lookups on a large database.
#include "BenchCommand.h"
#include "BenchDatabase.h"

#include "data/DataModule.h"
#include "data/DataSet.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <chrono>

namespace {
// One timer runs across all repeats, and the result is the mean milliseconds per call.
double millisecondsOf(const std::function<void()>& work, int repeat = 1)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repeat; ++i)
        work();
    return double(clock.nsecsElapsed()) / 1e6 / repeat;
}
}

int runDataBench(const QStringList& args)
{
    QTextStream out(stdout);
    const BenchSizes sizes;
    const QString path = benchDatabase(benchFolder(args), sizes);
    DataModule module;

    // The first activation is timed apart from the mean of the next five, which run against an
    // already activated module.
    const double first = millisecondsOf([&] { module.activate(path); });
    const double activation = millisecondsOf([&] { module.activate(path); }, 5);
    out << "Datenbank: " << sizes.devices << " Geräte, " << sizes.customers << " Kunden, " << sizes.tests
        << " Prüfungen\n";
    out << "Aktivierung (Commit, Verbindung, 14 Datenmengen öffnen): erste " << first << " ms, Mittel " << activation
        << " ms (Ziel < 1000 ms)\n";

    // Each set is closed and then timed while it reopens, so all of them are open again
    // afterwards.
    for (DataSet* ds : module.activatedDataSets()) {
        ds->close();
        out << "  " << ds->name() << " öffnen: " << millisecondsOf([&] { ds->open(); }) << " ms\n";
    }

    // The mean in ms times 1000 gives the µs per lookup printed below.
    const double customers = millisecondsOf([&] { module.customers.locate("KUNDENNR", "10050"); }, 1000);
    out << "Kunde suchen (locate KUNDENNR): " << customers * 1000 << " µs je Suche\n";

    // As the printed label says, this first PID lookup includes building the index, so it is timed
    // alone; the repeated lookups then search for a different PID.
    const double firstDevice = millisecondsOf([&] { module.deviceList.locate("PID", "G99999"); });
    const double device = millisecondsOf([&] { module.deviceList.locate("PID", "G54321"); }, 1000);
    out << "Gerät suchen (locate PID): erste Suche mit Index-Aufbau " << firstDevice << " ms, danach " << device * 1000
        << " µs je Suche\n";
    DataSet storedTests(module.database, "storedTests", {"SELECT ID, ID_PID, ID_PIDIND, PDATUM, POK FROM T_PDATEN"});
    storedTests.open();
    // last() fetches every row, so recordCount afterwards is the full table count.
    const double fetchAll = millisecondsOf([&] { storedTests.last(); });
    out << "Alle " << storedTests.recordCount() << " Prüfungen puffern (last): " << fetchAll << " ms\n";
    storedTests.close();
    module.closeConnection();
    return 0;
}
