// libFuzzer target: a tester data file through format detection, the import into a scratch
// database and the protocol display of every test it stored.
#include "ScratchImport.h"

#include "data/DatabaseError.h"
#include "shell/CoreEnvironment.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    prepareCoreEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        importAndShowEveryTest(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const DatabaseError& e) {
        // Any file content is the user's to import: an engine error from it is a finding.
        std::fprintf(stderr, "engine error: %s\n", qPrintable(e.message()));
        std::abort();
    }
    return 0;
}
