#include "BenchCommand.h"
#include "shell/CoreEnvironment.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
const BenchCommand kBenches[] = {
    {"data", "activation and lookups on 100,000 devices / 300,000 tests", runDataBench},
};
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    prepareCoreEnvironment();
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    for (const BenchCommand& bench : kBenches) {
        if (name == bench.name)
            return bench.run(args);
    }
    err << "Aufruf: qxbench NAME [--work ORDNER]\n";
    for (const BenchCommand& bench : kBenches)
        err << "  " << bench.name << "\t" << bench.description << "\n";
    return 1;
}
