// qxtool protocols as a user runs it: the due devices' latest protocols into a folder, with the
// order number for tests without one; wrong calls and a missing folder.
#include "support/BatchDevices.h"
#include "support/PdfProbe.h"
#include "support/QxTool.h"
#include "support/SampleRecords.h"
#include "support/ScratchMount.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

// Each test function builds its own TestDatabase and QTemporaryDir, which are deleted when the
// function returns.
class TestQxProtocols : public QObject
{
    Q_OBJECT

private slots:
    // G8 was tested today and is not due; G11 has no test date. Of the due devices G7 and
    // "A/B 9" have protocols, G10's test holds no whole record.
    void dueDevicesIntoAFolder()
    {
        TestDatabase db;
        storeBatchDevices(db);
        // This UPDATE gives the test with ID 3 today's date, so "--due 0" leaves that device out.
        db.exec({"UPDATE T_PDATEN SET PDATUM = CURRENT_DATE WHERE ID = 3"});
        QTemporaryDir out;
        // "--due 0" limits the run to devices due now, and "--order K-5" is offered to every test
        // that has no order number.
        const QxToolRun run
            = QxToolRun::run({"protocols", "--db", db.path(), "--out", out.path(), "--due", "0", "--order", "K-5"});
        QCOMPARE(run.exitCode, 0);
        // Two protocols are saved and G10 is counted as without a protocol. Its reason is printed
        // on the error output, not on standard output.
        QCOMPARE(run.out, "2 Protokolle gespeichert, 0 ohne Prüfung übersprungen, 1 ohne Protokoll übersprungen\n");
        QVERIFY2(run.err.contains("Geräte-ID G10: Die Prüfung 1 des Geräts mit ID_PID 10 enthält keinen"),
                 qPrintable(run.err));
        QVERIFY(run.err.contains("3 von 3 Geräten bearbeitet\n"));
        // File names are "Protokoll_<device ID>_<test index>.pdf", with "/" and the blank turned
        // into "_": "A/B 9" with test 1 gives "Protokoll_A_B_9_1.pdf". entryList sorts the names.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"Protokoll_A_B_9_1.pdf", "Protokoll_G7_2.pdf"}));
        QVERIFY(pdfprobe::text(out.filePath("Protokoll_G7_2.pdf")).contains("K-5"));
        // Only the second row took "K-5". The others keep their own numbers or stay NULL, which
        // COALESCE shows as "-".
        QCOMPARE(db.column("SELECT COALESCE(PAUFTRAGNR, '-') FROM T_PDATEN ORDER BY ID"),
                 (QStringList{"A-1", "K-5", "-", "A-9", "-"}));
        QCOMPARE(db.column("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});

        // Without --due, the five outcomes are three protocols in one file, one device skipped
        // without a test and G10 skipped without a protocol.
        const QxToolRun oneFile = QxToolRun::run({"protocols", "--db", db.path(), "--out", out.path(), "--one-file"});
        QCOMPARE(oneFile.exitCode, 0);
        QCOMPARE(oneFile.out, "3 Protokolle gespeichert, 1 ohne Prüfung übersprungen, 1 ohne Protokoll übersprungen\n");
        // The single file has one page per protocol, so three protocols give three pages.
        QCOMPARE(pdfprobe::pageCount(out.filePath("Protokolle.pdf")), 3);
    }

    void wrongCallsAndAMissingFolder_data()
    {
        QTest::addColumn<QStringList>("args"); // %DB and %OUT stand for the database and a folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // A missing --out is a wrong call: exit code 1 and the usage text.
        QTest::newRow("no folder") << QStringList{"--db", "%DB"} << 1 << "Aufruf: qxtool protocols";
        // "bald" is not a number of days, so the call is refused with the usage text.
        QTest::newRow("days no number") << QStringList{"--db", "%DB", "--out", "%OUT", "--due", "bald"} << 1
                                        << "Aufruf: qxtool protocols";
        // Twenty-five characters is one more than the order number may hold.
        QTest::newRow("order number too long")
            << QStringList{"--db", "%DB", "--out", "%OUT", "--order", QString(25, u'X')} << 1
            << "für die Auftragsnummer ist zu groß";
        // A folder that does not exist is exit code 2. Its sentence is followed by the count line,
        // which reports that nothing was saved.
        QTest::newRow("missing folder") << QStringList{"--db", "%DB", "--out", "%OUT/fehlt"} << 2
                                        << "Der Ordner \"%OUT/fehlt\" existiert nicht.\n0 Protokolle gespeichert";
    }
    void wrongCallsAndAMissingFolder()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        TestDatabase db;
        QTemporaryDir out;
        // Each placeholder is replaced inside the argument, so "%OUT/fehlt" becomes "<temp
        // folder>/fehlt".
        for (QString& arg : args)
            arg.replace("%DB", db.path()).replace("%OUT", out.path());
        const QxToolRun run = QxToolRun::run(QStringList{"protocols"} + args);
        QCOMPARE(run.exitCode, exitCode);
        // The expected text gets the same substitution, because the missing-folder message names
        // the real path.
        QVERIFY2(run.err.contains(err.replace("%OUT", out.path())), qPrintable(run.err));
        // No call in this table may leave a file in the folder.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{});
    }

    // G7's latest test failed: its protocol says so; G8's passed test does not.
    void failedTestPrintedAsNotPassed()
    {
        TestDatabase db;
        storeBatchDevices(db);
        // Setting POK to NULL on test 2 is what makes that test count as failed.
        db.exec({"UPDATE T_PDATEN SET POK = NULL WHERE ID = 2"});
        QTemporaryDir out;
        const QxToolRun run = QxToolRun::run({"protocols", "--db", db.path(), "--out", out.path()});
        QCOMPARE(run.exitCode, 0);
        // \s+ accepts a line break or several blanks between the two words as the PDF text
        // extraction returns them.
        const QRegularExpression failed(R"(nicht\s+bestanden)");
        QVERIFY2(pdfprobe::text(out.filePath("Protokoll_G7_2.pdf")).contains(failed),
                 qPrintable(pdfprobe::text(out.filePath("Protokoll_G7_2.pdf"))));
        const QString passed = pdfprobe::text(out.filePath("Protokoll_G8_1.pdf"));
        // The passed protocol must contain "bestanden", but never preceded by "nicht".
        QVERIFY(passed.contains("bestanden") && !passed.contains(failed));
    }

    // A test date or an interval whose sum lies outside the calendar leaves that next test empty;
    // every command still reads the whole database and names the device.
    void impossibleNextDateBreaksNoCommand_data()
    {
        QTest::addColumn<QString>("change");
        // These three values are the largest test date and the largest and smallest 32-bit signed
        // intervals, so adding the interval to the date cannot give a calendar date.
        QTest::newRow("tested 31.12.9999") << "UPDATE T_PDATEN SET PDATUM = '9999-12-31' WHERE ID = 2";
        QTest::newRow("interval 2^31 - 1") << "UPDATE T_INTERVALL SET INTVINT = 2147483647 WHERE ID = 2";
        QTest::newRow("interval -2^31") << "UPDATE T_INTERVALL SET INTVINT = -2147483648 WHERE ID = 2";
    }
    void impossibleNextDateBreaksNoCommand()
    {
        QFETCH(QString, change);
        TestDatabase db;
        storeBatchDevices(db);
        db.exec({change});
        QTemporaryDir out;
        // Every command reads the changed device, either listing it, computing its due date or
        // printing its protocol.
        const QList<QStringList> commands = {
            {"devices", "--db", db.path()},
            {"devices", "--db", db.path(), "--csv"},
            {"due", "--db", db.path(), "--days", "100000"},
            {"summary", "--db", db.path(), "--pdf", out.filePath("summary.pdf")},
            {"protocols", "--db", db.path(), "--out", out.path()},
            {"protocol", "--db", db.path(), "--pid", "7", "--test", "2", "--pdf", out.filePath("G7.pdf")},
        };
        for (const QStringList& command : commands) {
            const QxToolRun run = QxToolRun::run(command);
            QVERIFY2(run.exitCode == 0, qPrintable(command.join(' ') + "\n" + run.err));
            // Besides succeeding, no command may let a range error text through to its error
            // output.
            QVERIFY2(!run.err.contains("range"), qPrintable(run.err));
        }
        const QxToolRun devices = QxToolRun::run({"devices", "--db", db.path()});
        // All five devices are still listed.
        QCOMPARE(devices.out.split('\n', Qt::SkipEmptyParts).size(), 5);
        const QString g7 = devices.out.split('\n').first();
        // G7 comes first. Its ninth tab-separated field must be empty while the line itself is
        // still printed.
        QVERIFY2(g7.startsWith("G7\t") && g7.section('\t', 8, 8).isEmpty(), qPrintable(g7));
        // The cause is reported as a German note naming the device, not as a failure.
        QVERIFY2(
            devices.err.contains(QRegularExpression("Hinweis: Geräte-ID G7: Prüfdatum .* Tage ergibt kein gültiges "
                                                    "Datum; die nächste Prüfung bleibt leer.")),
            qPrintable(devices.err));
    }

    // A run stopped by SIGTERM leaves files; the order number each of them shows is stored.
    void stoppedRunPrintsOnlyStoredOrderNumbers()
    {
        TestDatabase db;
        storeTestDevices(db);
        // One hundred fifty devices make the run long enough to be stopped partway through.
        constexpr int kDevices = 150;
        QStringList devices;
        QList<StoredTest> tests;
        for (int id = 100; id < 100 + kDevices; ++id) {
            // Each device row uses its id as ID, ID_PID and ID_DAT, and "S<id>" as its PID; id 100
            // gives PID "S100".
            devices << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                               " VALUES (%1, 'S%1', %1, 10001, %1, 1, 1)")
                           .arg(id);
            // Every test lacks an order number, so each one the run reaches may take "K-77".
            tests.append({id, id, 1, sampleStandardRecord().toBytes(), {}});
        }
        db.exec(devices);
        storeTests(db, tests);
        QTemporaryDir out;
        QProcess qxtool;
        qxtool.start(qEnvironmentVariable("QXTOOL"),
                     {"protocols", "--db", db.path(), "--out", out.path(), "--order", "K-77"});
        QVERIFY(qxtool.waitForStarted());
        const auto pdfs = [&out] { return QDir(out.path()).entryList({"*.pdf"}, QDir::Files); };
        QElapsedTimer waited;
        waited.start();
        // Polls every 10 ms until two PDFs exist, the program ends, or 60 seconds have passed.
        while (pdfs().size() < 2 && qxtool.state() == QProcess::Running && waited.elapsed() < 60000)
            QThread::msleep(10);
        // On Unix, QProcess::terminate sends SIGTERM.
        qxtool.terminate();
        QVERIFY(qxtool.waitForFinished(60000));
        const QStringList written = pdfs();
        // At least one file but fewer than 150 shows that the stop really came in the middle of
        // the run.
        QVERIFY2(!written.isEmpty() && written.size() < kDevices, qPrintable(QString::number(written.size())));
        const QStringList storedPids = db.column("SELECT a.PID FROM T_PDATEN p JOIN T_DATEN a ON a.ID_PID = p.ID_PID"
                                                 " WHERE p.PAUFTRAGNR = 'K-77'");
        const QSet<QString> stored(storedPids.begin(), storedPids.end());
        for (const QString& file : written) {
            // The device's PID is the part between the first two underscores:
            // "Protokoll_S105_1.pdf" gives "S105".
            const QString pid = file.section('_', 1, 1);
            QVERIFY2(pdfprobe::text(out.filePath(file)).contains("K-77"), qPrintable(file));
            // Each written file showing "K-77" must belong to a device whose test has "K-77"
            // stored.
            QVERIFY2(stored.contains(pid), qPrintable(file + " shows an order number no test holds"));
        }
    }

    // A full disk is named as the cause, in German, not "Unknown error".
    void fullDiskNamedAsTheCause_data()
    {
        QTest::addColumn<bool>("fullAtStart");
        QTest::newRow("full at the start") << true;
        QTest::newRow("full during the run") << false;
    }
    void fullDiskNamedAsTheCause()
    {
        QFETCH(bool, fullAtStart);
        // A 128k scratch mount provides a disk small enough to fill up. Without such a mount, the
        // test is skipped with the reason given.
        ScratchMount disk("128k");
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        // In the other row the disk starts empty, and the run over 60 devices is what fills it.
        if (fullAtStart)
            QVERIFY(disk.fill());
        TestDatabase db;
        storeTestDevices(db);
        QStringList devices;
        QList<StoredTest> tests;
        for (int id = 100; id < 160; ++id) {
            devices << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                               " VALUES (%1, 'S%1', %1, 10001, %1, 1, 1)")
                           .arg(id);
            tests.append({id, id, 1, sampleStandardRecord().toBytes(), {}});
        }
        db.exec(devices);
        storeTests(db, tests);
        // The root of the mount is the output folder.
        const QxToolRun run = QxToolRun::run({"protocols", "--db", db.path(), "--out", disk.filePath(".")});
        QVERIFY2(run.exitCode == 2, qPrintable(run.err));
        // The run must stop with exit code 2, giving the German sentence and never Qt's "Unknown
        // error".
        QVERIFY2(run.err.contains("Auf dem Datenträger ist kein Platz mehr frei.") && !run.err.contains("Unknown"),
                 qPrintable(run.err));
    }
};

QX_TEST_MAIN(TestQxProtocols)
#include "tst_qxprotocols.moc"
