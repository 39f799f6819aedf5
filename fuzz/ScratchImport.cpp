#include "ScratchImport.h"

#include "data/DataModule.h"
#include "data/DataSet.h"
#include "data/Schema.h"
#include "import/HeadlessImportUi.h"
#include "import/ImportRun.h"
#include "masterdata/HeadlessRecordEditors.h"
#include "protocol/ProtocolSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <utility>
#include <vector>

namespace {

// One scratch database, attached once: each input is imported inside a savepoint that is rolled
// back afterwards, so every input starts from the same empty tables (and a finding replays
// alone) without the attach, the activation and the commit of a fresh copy, which were most of
// an execution's time. The folder lies in memory where the machine has /dev/shm.
struct ScratchFolder
{
    ScratchFolder()
        : dir((QFileInfo("/dev/shm").isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) + "/qx-fuzz-XXXXXX")
    {
        schema::createDatabaseFile(database());
        data.activate(database());
    }
    QString database() const { return dir.filePath("scratch.fdb"); }
    QString datFile() const { return dir.filePath("PRUEF.DAT"); }

    QTemporaryDir dir;
    DataModule data;
};

ScratchFolder& scratch()
{
    static ScratchFolder folder;
    return folder;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("scratch file %s not written: %s", qPrintable(path), qPrintable(file.errorString()));
}

std::vector<std::pair<int, int>> storedTests(Database& db)
{
    std::vector<std::pair<int, int>> keys;
    DataSet tests(db, "tests", {"SELECT ID_PID, ID_PIDIND FROM T_PDATEN ORDER BY ID_PID, ID_PIDIND", {}, {}, {}, {}});
    tests.open();
    for (tests.first(); !tests.eof(); tests.next())
        keys.emplace_back(tests.field("ID_PID").asInteger(), tests.field("ID_PIDIND").asInteger());
    return keys;
}

int showEveryTest(Database& db)
{
    int shown = 0;
    ProtocolSheetReader sheets(db);
    for (const auto& [idPid, idPidInd] : storedTests(db)) {
        if (sheets.load(TestKey{idPid, idPidInd}, [] { return QString(); }).sheet)
            ++shown;
    }
    return shown;
}
}

int importAndShowEveryTest(const QByteArray& datFile)
{
    ScratchFolder& folder = scratch();
    writeFile(folder.datFile(), datFile);

    QString discarded;
    QTextStream quiet(&discarded);
    HeadlessRecordEditors editors;
    HeadlessImportUi ui(folder.datFile(), quiet, quiet, false);
    DataModule& data = folder.data;
    data.database.execute("SAVEPOINT FUZZ_INPUT");
    ImportRun run(data, editors, ui);
    run.leaveUncommitted();
    run.run();
    const int shown = showEveryTest(data.database);
    data.database.execute("ROLLBACK TO SAVEPOINT FUZZ_INPUT");
    // The next input must find the tables as empty as this one did.
    if (!storedTests(data.database).empty())
        qFatal("scratch database not empty after the input was rolled back");
    return shown;
}
