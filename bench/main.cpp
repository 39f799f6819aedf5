/*
 * Runs one benchmark chosen by the first argument and hands it the remaining arguments. A missing
 * or unknown name prints the usage line and the list of benchmarks to stderr and returns 1;
 * otherwise the benchmark's own return value is the exit code.
 */
#include "BenchCommand.h"
#include "shell/CoreEnvironment.h"

#include <QApplication>
#include <QTextStream>

namespace {
// Listed in this order in the usage text; a name is matched exactly.
const BenchCommand kBenches[] = {
    {"data", "activation and lookups on 100,000 devices / 300,000 tests", runDataBench},
    {"devices", "device list, its filters and a device's tests on 100,000 devices / 300,000 tests", runDeviceBench},
    {"import", "import of 10,000 and 100,000 records against prepared statements; --memory: peak memory only",
     runImportBench},
    {"outputs", "qxtool devices, due, devices --csv and summary --pdf on 100,000 devices: peak memory and time",
     runOutputsBench},
    {"protocol", "protocol rows of 10,000 stored tests, written and deleted as the display does", runProtocolBench},
    {"protocols", "PDF of the latest test's protocol of 2,500 devices, a file each and all in one", runProtocolsBench},
    {"report", "PDF of one protocol and the summary of 10,000 devices", runReportBench},
    {"sort", "device list sorted by each column by the engine on 100,000 devices / 300,000 tests", runSortBench},
    {"window", "protocol window on 300,000 tests and summary of 10,000 devices, each to its preview", runWindowBench},
};
}

int main(int argc, char* argv[])
{
    // Reports need fonts, and the previews widgets.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareCoreEnvironment();
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // The name is taken out, so a benchmark sees only its options, such as --work.
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    for (const BenchCommand& bench : kBenches) {
        if (name == bench.name)
            return bench.run(args);
    }
    // Reached for a missing name as well as an unknown one.
    err << "Aufruf: qxbench NAME [--work ORDNER]\n";
    for (const BenchCommand& bench : kBenches)
        err << "  " << bench.name << "\t" << bench.description << "\n";
    return 1;
}
