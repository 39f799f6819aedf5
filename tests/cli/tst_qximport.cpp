// qxtool import as a user runs it: exit codes, messages, and what reaches the database.
#include "support/DatFileBuilder.h"
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>

// Each slot builds its own TestDatabase, so no run sees what another one stored.
class TestQxImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtimeDir;

private slots:
    void initTestCase() { quietQxToolEnvironment(m_runtimeDir); }

    // Two valid records import with 0. An empty file and a file shorter than one record fail with
    // 2. 484 bytes of 0xFF are taken as format 1 and refused with 3. lastOutLine is empty where
    // nothing is printed.
    void import_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("lastOutLine");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("tests");
        // Customer 10001 exists before the import, while 4711 does not, so the import has to
        // create exactly one customer.
        const QByteArray two
            = DatFileBuilder()
                  .add({testerRecord("G1", "BOHRER", "10001", "MM"), testerRecord("G2", "", "4711", "KS")})
                  .bytes();
        QTest::newRow("format 5") << two << 0 << "Es wurden 2  Datensätze importiert"
                                  << "" << 2;
        QTest::newRow("empty file") << QByteArray() << 2 << ""
                                    << "Keine Daten vorhanden!\n"
                                    << 0;
        QTest::newRow("format 1") << QByteArray(484, char(0xFF)) << 3 << ""
                                  << "Dateien im Format 1 werden nicht gelesen; es wurden keine Daten gespeichert.\n"
                                  << 0;
        QTest::newRow("shorter than a record") << two.left(100) << 2 << ""
                                               << "Die Datei enthält keinen vollständigen Datensatz!\n"
                                               << 0;
    }
    void import()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, lastOutLine);
        QFETCH(QString, err);
        QFETCH(int, tests);
        TestDatabase db;
        // The customer that the first record refers to, so the customer list afterwards shows it
        // followed by the one the import made.
        db.exec({"INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '10001', 'Kunde')"});
        const QString file = QDir(db.folder()).filePath("pruef.DAT");
        QVERIFY(DatFileBuilder().addBytes(bytes).writeTo(file));

        const QxToolRun run = QxToolRun::run({"import", "--db", db.path(), file});
        QCOMPARE(run.exitCode, exitCode);
        // Not a terminal: no progress on stderr.
        QCOMPARE(run.err, err);
        // After trimming, an empty output splits into one empty string, which matches the empty
        // lastOutLine of the failing rows.
        QCOMPARE(run.out.trimmed().split(u'\n').last(), lastOutLine);
        // Committed: another connection sees the tests, the customers and inspectors created for
        // them, and the remembered folder.
        QCOMPARE(db.column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{QString::number(tests)});
        if (tests > 0) {
            QCOMPARE(db.column("SELECT KUNDENNR FROM T_ADRESSEN ORDER BY ID"), (QStringList{"10001", "4711"}));
            // Both columns of each inspector take the abbreviation from the record, in the order
            // of the records.
            QCOMPARE(db.column("SELECT PRNAMEKURZ || ' ' || NACHNAME FROM T_PRUEFER ORDER BY ID"),
                     (QStringList{"MM MM", "KS KS"}));
        }
        // Every row, even the empty file, leaves the data file's folder as the remembered folder
        // in row 0.
        QCOMPARE(db.column("SELECT ORDNER FROM T_ORDNER WHERE ID = 0"), QStringList{db.folder()});
    }

    void missingFiles_data()
    {
        QTest::addColumn<bool>("databaseExists");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("message");
        QTest::newRow("database") << false << true << "Die Datenbank";
        QTest::newRow("data file") << true << false << "Die Datei";
    }
    void missingFiles()
    {
        QFETCH(bool, databaseExists);
        QFETCH(bool, fileExists);
        QFETCH(QString, message);
        TestDatabase db;
        // The missing database lies in an existing folder, so only the file itself is absent.
        const QString database = databaseExists ? db.path() : db.folder() + "/fehlt.fdb";
        const QString file = QDir(db.folder()).filePath("pruef.DAT");
        if (fileExists)
            QVERIFY(DatFileBuilder().add(testerRecord("G1", "", "1", "MM")).writeTo(file));
        const QxToolRun run = QxToolRun::run({"import", "--db", database, file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(message) && run.err.contains("existiert nicht"), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // When either file is missing, the remembered folder stays an empty string.
        QCOMPARE(db.column("SELECT ORDNER FROM T_ORDNER"), QStringList{""});
    }

    // The same file read again stores nothing and says so, as the program's closing message does.
    void sameFileTwice()
    {
        TestDatabase db;
        const QString file = QDir(db.folder()).filePath("pruef.DAT");
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("G1", "", "10001", "MM"), testerRecord("G2", "", "10001", "MM")})
                    .writeTo(file));
        // The text matches the program's closing message, double space included.
        QCOMPARE(QxToolRun::run({"import", "--db", db.path(), file}).out, "Es wurden 2  Datensätze importiert\n");
        const QxToolRun again = QxToolRun::run({"import", "--db", db.path(), file});
        QCOMPARE(again.exitCode, 0);
        // The second run stores nothing, counts the 2 records as already present, and the table
        // still holds 2 tests.
        QCOMPARE(again.out, "Es wurden 0  Datensätze importiert, 2 bereits vorhanden\n");
        QCOMPARE(db.column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"2"});
    }

    // An import killed while it writes leaves its lock in the embedded engine until someone
    // attaches; an import waiting for it must not wait for that, but go on within seconds.
    void waitingImportGoesOnAfterTheWriterIsKilled()
    {
        TestDatabase db;
        DatFileBuilder big;
        // 30000 records keep the writer busy well past the 1.5 s wait.
        for (int i = 0; i < 30000; ++i)
            big.add(testerRecord(QString("B%1").arg(i), "", "10001", "MM"));
        const QString bigFile = QDir(db.folder()).filePath("gross.DAT");
        const QString smallFile = QDir(db.folder()).filePath("klein.DAT");
        QVERIFY(big.writeTo(bigFile));
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("K1", "", "10001", "MM"), testerRecord("K2", "", "10001", "MM")})
                    .writeTo(smallFile));

        QProcess writer;
        writer.start(qEnvironmentVariable("QXTOOL"), {"import", "--db", db.path(), bigFile});
        QVERIFY(writer.waitForStarted());
        QTest::qWait(1500); // attached and writing
        QProcess waiting;
        waiting.start(qEnvironmentVariable("QXTOOL"), {"import", "--db", db.path(), smallFile});
        QByteArray waitingErr;
        // The bytes read are appended on each poll, because each read drains the buffer; the
        // waiting import has 20 s to report that another import holds the database.
        QTRY_VERIFY_WITH_TIMEOUT((waitingErr += waiting.readAllStandardError()).contains("Ein anderer Import"), 20000);
        // The writer must still be running, or killing it would show nothing.
        QCOMPARE(writer.state(), QProcess::Running);
        writer.kill();
        QVERIFY(writer.waitForFinished());

        QElapsedTimer sinceKill;
        sinceKill.start();
        const bool finished = waiting.waitForFinished(20000);
        if (!finished)
            waiting.kill();
        QVERIFY2(finished, "the waiting import still waits 20 s after the writer was killed");
        // The waiting import has to go on within 10 s of the kill, not merely finish within the 20
        // s allowed above.
        QVERIFY2(sinceKill.elapsed() < 10000, qPrintable(QString::number(sinceKill.elapsed())));
        QCOMPARE(waiting.exitCode(), 0);
        // Only K1 and K2 are stored; none of the killed writer's B records remain.
        QCOMPARE(db.column("SELECT LIST(d.PID) FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID"),
                 QStringList{"K1,K2"});
    }

    // Told to stop in the middle of an import (SIGTERM, or Ctrl+C), qxtool says that the work was
    // stopped, not that the database failed, and fails; nothing of the run stays. Under load too:
    // the engine's own handler left some runs going on to the end and committing.
    void stoppedBySignalSaysSo_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void stoppedBySignalSaysSo()
    {
        QFETCH(int, signal);
        TestDatabase db;
        DatFileBuilder big;
        for (int i = 0; i < 30000; ++i)
            big.add(testerRecord(QString("B%1").arg(i), "", "10001", "MM"));
        const QString file = QDir(db.folder()).filePath("gross.DAT");
        QVERIFY(big.writeTo(file));
        // Two rounds: a stop right after attaching, and a stop 1.5 s into storing.
        for (int wait : {0, 1500}) { // as soon as it is attached, and while it stores
            QProcess import;
            import.start(qEnvironmentVariable("QXTOOL"), {"import", "--db", db.path(), file});
            QVERIFY(import.waitForStarted());
            // Attached, or ended before it could be stopped: then its error output says why.
            const auto attached = [&db] {
                // Counts user attachments other than this test's own connection; a count other
                // than 0 means that qxtool has attached.
                return db.column("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                 "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")
                    != QStringList{"0"};
            };
            QTRY_VERIFY_WITH_TIMEOUT(attached() || import.state() != QProcess::Running, 60000);
            // If the import ended before it could be stopped, its exit status, code and output go
            // into the failure message.
            QVERIFY2(import.state() == QProcess::Running,
                     qPrintable(QString("ended (status %1, code %2): %3 %4")
                                    .arg(import.exitStatus())
                                    .arg(import.exitCode())
                                    .arg(QString::fromUtf8(import.readAllStandardOutput()),
                                         QString::fromUtf8(import.readAllStandardError()))));
            QTest::qWait(wait);
            QCOMPARE(import.state(), QProcess::Running);
            ::kill(pid_t(import.processId()), signal);
            QVERIFY2(import.waitForFinished(20000), qPrintable(QString("still running %1 ms after").arg(wait)));
            QCOMPARE(import.exitStatus(), QProcess::NormalExit);
            // A normal exit with code 2 means that the signal was handled and the run failed in
            // order; a crash would show as a crash exit.
            QCOMPARE(import.exitCode(), 2);
            const QString err = QString::fromUtf8(import.readAllStandardError());
            // The program's own sentence comes first and the engine's cancellation text last, with
            // nothing on standard output.
            QVERIFY2(err.endsWith("Die Arbeit wurde abgebrochen; was noch nicht gespeichert war, ist "
                                  "verworfen.\noperation was cancelled\n"),
                     qPrintable(err));
            QCOMPARE(import.readAllStandardOutput(), QByteArray());
            // Nothing of the stopped run was committed.
            QCOMPARE(db.column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"0"});
        }
    }

    void usage()
    {
        // --db without a value is a usage error: exit code 1, the missing value named, then the
        // usage text.
        const QxToolRun run = QxToolRun::run({"import", "--db"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("Der Option \"--db\" fehlt ihr Wert.\nAufruf: qxtool "), qPrintable(run.err));
    }
};

QX_TEST_MAIN(TestQxImport)
#include "tst_qximport.moc"
