// Several workplaces on one database of a real Firebird server (a child process on a loopback
// port with a private configuration): signing in, an edit of the same row from two workplaces,
// imports from two workplaces through qxtool, and two workplaces storing tests at the same time.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "data/KeySequence.h"
#include "import/RecordStore.h"
#include "masterdata/RecordEditors.h"
#include "support/DatFileBuilder.h"
#include "support/DeviceRows.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
const QString kBusy = "Der Datensatz wird gerade von einem anderen Arbeitsplatz bearbeitet;";

std::unique_ptr<DataModule> workplaceOn(const QString& path, const ServerLogin& login = FirebirdServer::workplace())
{
    auto module = std::make_unique<DataModule>();
    module->database.setServerLogin(login);
    module->activate(path);
    return module;
}

QStringList column(const QString& path, const QString& select)
{
    Database db;
    db.setServerLogin(FirebirdServer::workplace());
    db.open(path);
    const QStringList values = firstColumn(db, select);
    db.close();
    return values;
}

std::optional<DatabaseError> postFails(DataSet& dataSet)
{
    try {
        dataSet.post();
    } catch (const DatabaseError& e) {
        return e;
    }
    return std::nullopt;
}

// Stores tests of devices that exist or are created without an editor: no editor is asked.
class NoEditors : public RecordEditors
{
public:
    bool completeNewCustomer(DataSet&) override { return false; }
    bool completeNewDeviceType(DataSet&) override { return false; }
    bool completeNewInspector(DataSet&) override { return false; }
};

// A qxtool run as on another PC: the account from the Firebird client's variables.
QProcess* startQxTool(const QStringList& args, const ServerLogin& login)
{
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", login.user);
    environment.insert("ISC_PASSWORD", login.password);
    process->setProcessEnvironment(environment);
    process->start(qEnvironmentVariable("QXTOOL"), args);
    return process;
}
}

class TestServerDatabase : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirebirdServer> m_server;
    QString m_path;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<FirebirdServer>();
        if (!m_server->isRunning())
            QSKIP(qPrintable(m_server->failure()));
    }
    void init()
    {
        static int count = 0;
        const QString file = QString("buero%1.fdb").arg(++count);
        m_server->createDatabase(file, deviceRows());
        m_path = m_server->pathOf(file);
    }
    void cleanupTestCase() { m_server.reset(); }

    void workplaceSignsIn()
    {
        auto module = workplaceOn(m_path);
        QCOMPARE(module->deviceList.recordCount(), 6);

        try {
            workplaceOn(m_path, {FirebirdServer::workplace().user, "falsch"});
            QFAIL("a wrong password was accepted");
        } catch (const DatabaseError& e) {
            QCOMPARE(errorCause(e),
                     "Der Datenbankserver hat die Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch.");
        }
    }

    // The second workplace hears that the row is being edited and keeps its entry; once the first
    // has committed, the second stores it. Neither change is lost on the way.
    void sameRowFromTwoWorkplaces()
    {
        auto first = workplaceOn(m_path);
        auto second = workplaceOn(m_path);
        for (DataModule* module : {first.get(), second.get()}) {
            QVERIFY(module->deviceList.locate("ID", 1));
            module->deviceList.edit();
        }
        first->deviceList.field("ID_ORT").setInteger(4);
        first->deviceList.post();
        second->deviceList.field("ID_ORT").setInteger(1);

        const std::optional<DatabaseError> refused = postFails(second->deviceList);
        QVERIFY(refused);
        QVERIFY2(errorCause(*refused).startsWith(kBusy), qPrintable(errorCause(*refused)));
        QCOMPARE(second->deviceList.state(), DataSet::State::Edit);
        QCOMPARE(second->deviceList.field("ID_ORT").asInteger(), 1);

        first->closeConnection();
        QCOMPARE(column(m_path, "SELECT ID_ORT FROM T_DATEN WHERE ID = 1"), QStringList{"4"});
        second->deviceList.post();
        second->closeConnection();
        QCOMPARE(column(m_path, "SELECT ID_ORT FROM T_DATEN WHERE ID = 1"), QStringList{"1"});
    }

    // Two PCs import their testers' files one after the other while both programs stay attached.
    void importsFromTwoWorkplaces()
    {
        QTemporaryDir files;
        const QString a = files.filePath("pc1.DAT");
        const QString b = files.filePath("pc2.DAT");
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("P1-1", "Bohrer", "10001", "JM"), testerRecord("P1-2", "Lampe", "30003", "JM")})
                    .writeTo(a));
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("P2-1", "Kocher", "10001", "KS"), testerRecord("P2-2", "Radio", "40004", "KS")})
                    .writeTo(b));
        auto watching = workplaceOn(m_path); // a third program that sits on the list meanwhile
        for (const QString& file : {a, b}) {
            std::unique_ptr<QProcess> run(startQxTool({"import", "--db", m_path, file}, FirebirdServer::workplace()));
            QVERIFY(run->waitForFinished(120000));
            QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
        }
        watching->closeConnection();
        QCOMPARE(column(m_path, "SELECT PID FROM T_DATEN WHERE PID STARTING WITH 'P' ORDER BY PID"),
                 (QStringList{"P1-1", "P1-2", "P2-1", "P2-2"}));
        QCOMPARE(column(m_path, "SELECT COUNT(*) FROM T_PDATEN"), QStringList{"10"});
        QCOMPARE(column(m_path, "SELECT KUNDENNR FROM T_ADRESSEN ORDER BY KUNDENNR"),
                 (QStringList{"10001", "20002", "30003", "40004"}));
    }

    // Two workplaces store new devices with a test each, turn about, neither committing before
    // the end, so neither sees the other's rows while it takes keys.
    // Two workplaces store at the same moment, each in a thread of its own and committing every
    // test as a remote test does: keys come from the sequences, so no key is handed out twice,
    // and the seals join one chain, the second workplace waiting for the first's commit.
    void twoWorkplacesStoreAtTheSameTime()
    {
        constexpr int perWorkplace = 500;
        auto first = workplaceOn(m_path);
        auto second = workplaceOn(m_path);
        std::mutex failuresLock;
        QStringList failures;
        const auto store = [&](DataModule* module, const QString& name) {
            NoEditors editors;
            RecordStore records(*module, editors);
            try {
                for (int i = 0; i < perWorkplace; ++i) {
                    const TesterRecord record = testerRecord(QString("W%1-%2").arg(name).arg(i), "", "10001", "1");
                    if (records.storeTestOfRecordDevice(record, 10001, 1, 1, false).testId == 0)
                        throw std::runtime_error("nothing stored");
                    module->database.commitRetaining();
                }
            } catch (const std::exception& e) {
                const std::lock_guard lock(failuresLock);
                failures << name + ": " + QString::fromLocal8Bit(e.what());
            }
        };
        std::thread a(store, first.get(), QString("A"));
        std::thread b(store, second.get(), QString("B"));
        a.join();
        b.join();
        QCOMPARE(failures, QStringList());
        first->closeConnection();
        second->closeConnection();
        QCOMPARE(column(m_path, "SELECT COUNT(*) FROM T_DATEN WHERE PID LIKE 'W_-%'"),
                 QStringList{QString::number(2 * perWorkplace)});
        QCOMPARE(column(m_path,
                        "SELECT COUNT(*) FROM T_PDATEN t JOIN T_DATEN d ON d.ID_PID = t.ID_PID"
                        " WHERE d.PID LIKE 'W_-%'"),
                 QStringList{QString::number(2 * perWorkplace)});
        QCOMPARE(column(m_path,
                        "SELECT COUNT(*) || ' ' || MAX(NR) || ' ' || (SELECT NR FROM T_SIEGELKETTE)"
                        " FROM T_SIEGEL"),
                 QStringList{QString("%1 %1 %1").arg(2 * perWorkplace)});
    }

    // A database of an older version: a workplace account may not create the key sequences and
    // keeps storing as before; the owner's next writing open creates them, past the stored keys.
    void olderDatabaseGetsSequencesFromItsOwner()
    {
        const QStringList names{"T_DATEN_SEQ", "T_PDATEN_SEQ", "T_PRUEFER_SEQ", "T_DEVICE_SEQ", "T_ORT_SEQ"};
        Database admin;
        admin.setServerLogin(FirebirdServer::administrator());
        admin.open(m_path);
        for (const QString& sequence : names)
            admin.execute("DROP SEQUENCE " + sequence);
        admin.close();
        const QString sequences
            = "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('" + names.join("', '") + "')";
        NoEditors editors;
        const auto storeAs = [&](const ServerLogin& login, const QString& pid) {
            auto module = workplaceOn(m_path, login);
            module->database.keys().ensureSequences();
            const RecordStore::StoredTest stored
                = RecordStore(*module, editors)
                      .storeTestOfRecordDevice(testerRecord(pid, "", "10001", "1"), 10001, 1, 1);
            module->closeConnection();
            return stored;
        };
        const RecordStore::StoredTest before = storeAs(FirebirdServer::workplace(), "alt-1");
        QCOMPARE(before.deviceKey, 8);
        QCOMPARE(column(m_path, sequences), QStringList{"0"});

        const RecordStore::StoredTest owner = storeAs(FirebirdServer::administrator(), "alt-2");
        QCOMPARE(column(m_path, sequences), QStringList{"5"});
        QVERIFY(owner.deviceKey > before.deviceKey);
        QVERIFY(owner.testId > before.testId);
        const RecordStore::StoredTest after = storeAs(FirebirdServer::workplace(), "alt-3");
        QVERIFY(after.deviceKey > owner.deviceKey);
        QVERIFY(after.testId > owner.testId);
    }

    // What the user is told when the server's database cannot be used as it is: a workplace
    // account without the right to read a table is told just that, and this program's own
    // engine finds the file in the server's hands.
    void refusalsNameTheirCause()
    {
        Database admin;
        admin.setServerLogin(FirebirdServer::administrator());
        admin.open(m_path);
        admin.execute("REVOKE SELECT ON T_ADRESSEN FROM USER " + FirebirdServer::workplace().user);
        admin.close();
        try {
            workplaceOn(m_path);
            QFAIL("the customers were read without the right to");
        } catch (const DatabaseError& e) {
            QCOMPARE(errorCause(e),
                     "Die Daten dürfen nicht gelesen werden: dem Datenbankbenutzer fehlt die Leseberechtigung.");
        }

        auto serverHoldsIt = workplaceOn(m_path, FirebirdServer::administrator());
        const QString file = m_path.section(u':', 1);
        try {
            Database embedded;
            embedded.open(file);
            QFAIL("the embedded engine opened a file the server has open");
        } catch (const DatabaseError& e) {
            QCOMPARE(errorReport(e).cause, "Die Datenbank wird von einem anderen Programm benutzt.");
            QCOMPARE(errorReport(e).details, e.message());
        }
    }

    // Workplaces writing protocols of the same server database at the same time all succeed.
    void protocolsFromThreeWorkplacesAtOnce()
    {
        QTemporaryDir files;
        const QString dat = files.filePath("pc.DAT");
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("S-1", "Bohrer", "10001", "JM"), testerRecord("S-2", "Lampe", "10001", "JM")})
                    .writeTo(dat));
        std::unique_ptr<QProcess> import(startQxTool({"import", "--db", m_path, dat}, FirebirdServer::workplace()));
        QVERIFY(import->waitForFinished(120000));
        QVERIFY2(import->exitCode() == 0, import->readAllStandardError().constData());
        for (int round = 0; round < 3; ++round) {
            std::vector<std::unique_ptr<QProcess>> workplaces;
            for (int i = 0; i < 3; ++i) {
                const QString folder = files.filePath(QString("r%1-%2").arg(round).arg(i));
                QDir().mkpath(folder);
                QStringList args{"protocols", "--db", m_path, "--out", folder};
                if (i == 2)
                    args << "--one-file";
                workplaces.emplace_back(startQxTool(args, FirebirdServer::workplace()));
            }
            for (const auto& workplace : workplaces) {
                QVERIFY(workplace->waitForFinished(120000));
                QVERIFY2(workplace->exitCode() == 0, workplace->readAllStandardError().constData());
            }
        }
        QCOMPARE(column(m_path, "SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
    }

    void qxtoolReadsTheServerDatabase()
    {
        std::unique_ptr<QProcess> run(startQxTool({"devices", "--db", m_path}, FirebirdServer::workplace()));
        QVERIFY(run->waitForFinished(60000));
        QCOMPARE(run->exitCode(), 0);
        QCOMPARE(run->readAllStandardOutput().count('\n'), 6);

        std::unique_ptr<QProcess> refused(startQxTool({"devices", "--db", m_path}, {"BUERO", "falsch"}));
        QVERIFY(refused->waitForFinished(60000));
        QCOMPARE(refused->exitCode(), 2);
        QVERIFY(QString::fromUtf8(refused->readAllStandardError()).contains("Anmeldung abgelehnt"));
    }
};

QX_TEST_MAIN(TestServerDatabase)
#include "tst_serverdatabase.moc"
