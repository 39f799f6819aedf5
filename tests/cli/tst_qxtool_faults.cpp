// qxtool when the disk is full, the database read-only, and what a run leaves in the system log.
#include "support/DatFileBuilder.h"
#include "support/QxTool.h"
#include "support/ScratchMount.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {
// The Firebird server's log; the last slot compares its size before and after one run.
constexpr char kSystemLog[] = "/var/log/firebird/firebird3.0.log";

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

// Qt Test calls init before and cleanup after each slot, so every slot works on a fresh database
// and none sees another's changes.
class TestQxToolFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Builds the arguments of one of the two PDF-writing commands; any command other than summary
    // yields protocol for PID 7, test 1.
    QStringList pdfCommand(const QString& command, const QString& database, const QString& pdf) const
    {
        if (command == "summary")
            return {"summary", "--db", database, "--pdf", pdf};
        return {"protocol", "--db", database, "--pid", "7", "--test", "1", "--pdf", pdf};
    }

private slots:
    void init() { m_db = databaseWithOneTest(); }
    void cleanup() { m_db.reset(); }

    void pdfOnAFullDiskFailsAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("summary") << "summary";
        QTest::newRow("protocol") << "protocol";
    }
    void pdfOnAFullDiskFailsAndKeepsTheOldFile()
    {
        QFETCH(QString, command);
        // A scratch mount of the given size; where it cannot be mounted, the slot is skipped with
        // the reason the mount gives.
        ScratchMount disk("1m");
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString pdf = disk.filePath("ausgabe.pdf");
        // The first run on free space must succeed and leave a valid PDF, which is the old file
        // the failing run must keep.
        const QxToolRun first = QxToolRun::run(pdfCommand(command, m_db->path(), pdf));
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        const QByteArray before = contentOf(pdf);
        QVERIFY(before.startsWith("%PDF-"));

        // After the disk is filled, the same command must fail with exit 2, keep the old PDF byte
        // for byte, and leave no file other than the filler and that PDF.
        QVERIFY(disk.fill());
        const QxToolRun full = QxToolRun::run(pdfCommand(command, m_db->path(), pdf));
        QCOMPARE(full.exitCode, 2);
        QVERIFY2(full.err.contains("Die Datei \"" + pdf + "\" kann nicht geschrieben werden: "), qPrintable(full.err));
        QCOMPARE(contentOf(pdf), before);
        QCOMPARE(disk.entries(), QStringList({".filler", "ausgabe.pdf"}));
    }

    void createdbOnAFullDiskLeavesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("createdb") << "createdb"
                                  << "Die Datenbank konnte nicht angelegt werden: ";
        QTest::newRow("demo") << "demo"
                              << "Die Demo-Datenbank \"%1\" konnte nicht angelegt werden: ";
    }
    void createdbOnAFullDiskLeavesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        // The disk is filled before the database path exists, so the create fails from its very
        // first write.
        ScratchMount disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        QVERIFY(disk.fill());
        const QString path = disk.filePath("neu.fdb");
        const QxToolRun run = QxToolRun::run({command, path});
        QCOMPARE(run.exitCode, 2);
        // Only the demo message holds a %1 for the path; the createdb one is compared as it
        // stands.
        QVERIFY2(run.err.startsWith(message.contains("%1") ? message.arg(path) : message), qPrintable(run.err));
        // Only the filler remains, so a failed create leaves no partial database file behind.
        QCOMPARE(disk.entries(), QStringList{".filler"});
    }

    // An import that runs out of disk says so, not that a permission is missing.
    void importOntoAFullDiskSaysTheDiskIsFull()
    {
        // 2000 records make the import need more space than the 6m mount has left once filled.
        ScratchMount disk("6m");
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.filePath("voll.fdb");
        QVERIFY(QFile::copy(m_db->path(), path));
        DatFileBuilder file;
        for (int i = 0; i < 2000; ++i)
            file.add(testerRecord(QString("V%1").arg(i), "", "10001", "MM"));
        // The DAT file lies in the database's own folder, outside the full mount, so it can still
        // be written.
        const QString dat = m_db->folder() + "/voll.DAT";
        QVERIFY(file.writeTo(dat));
        QVERIFY(disk.fill());
        const QxToolRun run = QxToolRun::run({"import", "--db", path, dat});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith("Der Import ist fehlgeschlagen: Der Datenträger ist voll: Die Datei \"" + path
                                    + "\" kann nicht weiter beschrieben werden.\n"),
                 qPrintable(run.err));
    }

    void readOnlyDatabaseIsReadButNotChanged_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // Reading commands exit 0 with their normal output; protocol with an order number and
        // import would write, and so exit 2.
        QTest::newRow("devices") << QStringList{"devices"} << 0 << "G7\t";
        QTest::newRow("protocol") << QStringList{"protocol", "--pid", "7", "--test", "1"} << 0 << "Sichtkontrolle";
        QTest::newRow("protocol with order number")
            << QStringList{"protocol", "--pid", "7", "--test", "1", "--order", "B-2"} << 2 << "";
        QTest::newRow("import") << QStringList{"import", "/dev/null"} << 2 << "";
    }
    void readOnlyDatabaseIsReadButNotChanged()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        ScratchMount disk("4m");
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString path = disk.filePath("nurlesen.fdb");
        QVERIFY(QFile::copy(m_db->path(), path));
        const QByteArray before = contentOf(path);
        QVERIFY(disk.makeReadOnly());

        // --db and the path go right after the command name, so each data row lists only the
        // command and its own arguments.
        args.insert(1, "--db");
        args.insert(2, path);
        const QxToolRun run = QxToolRun::run(args);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0) {
            QVERIFY2(run.out.startsWith(out), qPrintable(run.out + run.err));
        } else {
            QVERIFY2(run.err.startsWith("Die Datenbank \"" + path
                                        + "\" ist schreibgeschützt; dieser Befehl würde sie ändern.\n"),
                     qPrintable(run.err));
        }
        // Whatever the outcome, the database file keeps its bytes.
        QVERIFY(contentOf(path) == before);
    }

    void aRunWritesNothingIntoTheSystemLog()
    {
        if (!QFileInfo::exists(kSystemLog))
            QSKIP("no system Firebird log on this machine");
        const qint64 before = QFileInfo(kSystemLog).size();
        const QxToolRun run = QxToolRun::run({"protocol", "--db", m_db->path(), "--pid", "7", "--test", "1"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // An unchanged size means the run added nothing to the log.
        QCOMPARE(QFileInfo(kSystemLog).size(), before);
    }
};

QX_TEST_MAIN(TestQxToolFaults)
#include "tst_qxtool_faults.moc"
