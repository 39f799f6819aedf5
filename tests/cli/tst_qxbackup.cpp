// qxtool backup and restore on real files: a backup restores with gbak as well as with restore,
// holds the same devices and seals, and a backup that cannot be written leaves no file behind.
#include "support/DatFileBuilder.h"
#include "support/FirebirdServer.h"
#include "support/QxTool.h"
#include "support/ScratchMount.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// Every slot shares one database, which initTestCase fills; the backup slots read it without
// changing it, and they write their backups and restored copies next to it.
class TestQxBackup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<TestDatabase> m_db;

    // qxtool's device listing serves as a comparable picture of a database's content.
    QString devices(const QString& path) { return QxToolRun::run({"devices", "--db", path}).out; }

private slots:
    void initTestCase()
    {
        quietQxToolEnvironment(m_runtimeDir);
        m_db = std::make_unique<TestDatabase>();
        const QString file = QDir(m_db->folder()).filePath("pruef.DAT");
        // G1 appears twice and G2 once, which gives the 2 devices and 3 tests that restore reports
        // later.
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("G1", "BOHRER", "10001", "MM"), testerRecord("G1", "LAMPE", "10001", "MM"),
                          testerRecord("G2", "", "10002", "AB")})
                    .writeTo(file));
        QCOMPARE(QxToolRun::run({"import", "--db", m_db->path(), file}).exitCode, 0);
    }

    void restoredByGbakAndByRestore()
    {
        const QString backup = QDir(m_db->folder()).filePath("sicherung.fbk");
        const QxToolRun written = QxToolRun::run({"backup", "--db", m_db->path(), "--out", backup});
        QCOMPARE(written.err, QString());
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(written.out, "Datensicherung geschrieben: " + backup + "\n");
        // The pattern also catches hidden files, so a temporary or partial file left next to the
        // finished backup would fail the check.
        QCOMPARE(QDir(m_db->folder()).entryList({"*sicherung*"}, QDir::Files | QDir::Hidden),
                 QStringList{"sicherung.fbk"});

        const QString gbak = QStandardPaths::findExecutable("gbak");
        // The gbak cross-check runs only when gbak is found on the PATH; otherwise this part is
        // passed over.
        if (!gbak.isEmpty()) {
            const QString byGbak = QDir(m_db->folder()).filePath("gbak.fdb");
            QProcess process;
            // -c creates a new database from the backup.
            process.start(gbak, {"-c", "-user", "SYSDBA", backup, byGbak});
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            QCOMPARE(devices(byGbak), devices(m_db->path()));
            // All 3 tests are reported unchanged, so the seals survive a restore made by gbak.
            QCOMPARE(QxToolRun::run({"verify", "--db", byGbak}).out, "3 Prüfungen geprüft, alle unverändert\n");
        }

        const QString restored = QDir(m_db->folder()).filePath("neu.fdb");
        const QxToolRun run = QxToolRun::run({"restore", backup, restored});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out,
                 "2 Geräte, 3 Prüfungen\n3 Prüfungen geprüft, alle unverändert\n" + restored + " wiederhergestellt\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(devices(restored), devices(m_db->path()));
        // Guards the comparison above, which would also hold if both listings were empty.
        QVERIFY(!devices(restored).isEmpty());

        // Never over an existing file, not even the one restored before.
        const QxToolRun again = QxToolRun::run({"restore", backup, restored});
        // Exit code 2, and the listing still matches, so the existing file was left as it was.
        QCOMPARE(again.exitCode, 2);
        QVERIFY2(again.err.startsWith("Die Datei \"" + restored + "\" existiert bereits"), qPrintable(again.err));
        QCOMPARE(devices(restored), devices(m_db->path()));
    }

    // A server database is backed up by the server, into a file on its machine (here the same).
    void serverDatabase()
    {
        FirebirdServer server;
        if (!server.isRunning())
            QSKIP(qPrintable(server.failure()));
        server.createDatabase("qx.fdb");
        const ServerLogin admin = FirebirdServer::administrator();
        // The server credentials reach the qxtool child through the environment, and they are
        // removed right after so that later runs in this process do not inherit them.
        qputenv("ISC_USER", admin.user.toUtf8());
        qputenv("ISC_PASSWORD", admin.password.toUtf8());
        const QString backup = QDir(server.folder()).filePath("qx.fbk");
        const QxToolRun written = QxToolRun::run({"backup", "--db", server.pathOf("qx.fdb"), "--out", backup});
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
        QVERIFY2(written.exitCode == 0, qPrintable(written.err));
        // The server and the test run on the same machine, so the backup that the server wrote can
        // be restored locally.
        const QString restored = QDir(m_db->folder()).filePath("vom-server.fdb");
        const QxToolRun run = QxToolRun::run({"restore", backup, restored});
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QVERIFY(run.out.endsWith(" wiederhergestellt\n"));
    }

    void unwritableTargetLeavesNoFile_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full disk") << true << "ist voll.";
        QTest::newRow("read-only folder") << false << "darf nicht beschrieben werden: die Berechtigung fehlt.";
    }
    void unwritableTargetLeavesNoFile()
    {
        QFETCH(bool, full);
        QFETCH(QString, cause);
        ScratchMount disk("64k");
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        // One row fills the 64k disk, and the other makes it read-only; either way the backup
        // cannot be written.
        QVERIFY(full ? disk.fill() : disk.makeReadOnly());
        const QString target = disk.filePath("sicherung.fbk");
        const QxToolRun run = QxToolRun::run({"backup", "--db", m_db->path(), "--out", target});
        QCOMPARE(run.exitCode, 2);
        const QString sentence = "Die Datensicherung \"" + target + "\" konnte nicht geschrieben werden: ";
        // Only the first line has to end with the cause; the lines after it hold the engine's own
        // text.
        QVERIFY2(run.err.startsWith(sentence) && run.err.section('\n', 0, 0).endsWith(cause), qPrintable(run.err));
        QVERIFY2(run.err.count('\n') >= 2, "the engine's text follows as details");
        // The negative lookahead keeps every entry except ".filler", the file that fill left, so
        // any leftover from the backup shows up.
        QCOMPARE(disk.entries().filter(QRegularExpression("^(?!\\.filler$)")), QStringList());
    }
};

QX_TEST_MAIN(TestQxBackup)
#include "tst_qxbackup.moc"
