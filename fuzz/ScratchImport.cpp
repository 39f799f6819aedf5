#include "ScratchImport.h"

#include "data/DataModule.h"
#include "data/DataSet.h"
#include "data/Schema.h"
#include "import/HeadlessImportUi.h"
#include "import/ImportRun.h"
#include "masterdata/HeadlessRecordEditors.h"
#include "protocol/StoredProtocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <utility>
#include <vector>

namespace {

// Creating a database takes far longer than copying one; every input starts from the same
// empty file, so a finding replays alone. The folder lies in memory where the machine has
// /dev/shm: the engine syncs every page it writes, which on a disk is most of a run's time.
struct ScratchFolder
{
    ScratchFolder()
        : dir((QFileInfo("/dev/shm").isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) + "/qx-fuzz-XXXXXX")
    {
        schema::createDatabaseFile(emptyDatabase());
    }
    QString emptyDatabase() const { return dir.filePath("leer.fdb"); }
    QString database() const { return dir.filePath("scratch.fdb"); }
    QString datFile() const { return dir.filePath("PRUEF.DAT"); }

    QTemporaryDir dir;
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

int showEveryTest(DataModule& data)
{
    int shown = 0;
    int device = -1;
    for (const auto& [idPid, idPidInd] : storedTests(data.database)) {
        if (idPid != device) {
            // The device view lists the tests of one device at a time.
            device = idPid;
            data.deviceTests.close();
            data.deviceTests.setSelectCondition("a.ID_PID = :ID_PID", {{"ID_PID", device}});
            data.deviceTests.open();
        }
        StoredProtocol protocol(data, TestKey{idPid, idPidInd});
        if (protocol.prepareRows([] { return QString(); }) == StoredProtocol::Outcome::Generated)
            ++shown;
        protocol.removeRows();
    }
    return shown;
}

}

int importAndShowEveryTest(const QByteArray& datFile)
{
    ScratchFolder& folder = scratch();
    QFile::remove(folder.database());
    if (!QFile::copy(folder.emptyDatabase(), folder.database()))
        qFatal("scratch database not copied");
    writeFile(folder.datFile(), datFile);

    QString discarded;
    QTextStream quiet(&discarded);
    DataModule data;
    HeadlessRecordEditors editors;
    HeadlessImportUi ui(folder.datFile(), quiet, quiet, false);
    data.activate(folder.database());
    ImportRun(data, editors, ui).run();
    const int shown = showEveryTest(data);
    data.closeConnection();
    return shown;
}
