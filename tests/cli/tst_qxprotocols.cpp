// qxtool protocols as a user runs it: the due devices' latest protocols into a folder, with the
// order number for tests without one; wrong calls and a missing folder.
#include "support/BatchDevices.h"
#include "support/PdfProbe.h"
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>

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
        db.exec({"UPDATE T_PDATEN SET PDATUM = CURRENT_DATE WHERE ID = 3"});
        QTemporaryDir out;
        const QxToolRun run
            = QxToolRun::run({"protocols", "--db", db.path(), "--out", out.path(), "--due", "0", "--order", "K-5"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, "2 Protokolle gespeichert, 0 ohne Prüfung übersprungen, 1 ohne Protokoll übersprungen\n");
        QVERIFY2(run.err.contains("Geräte-ID G10: Die Prüfung 1 des Geräts mit ID_PID 10 enthält keinen"),
                 qPrintable(run.err));
        QVERIFY(run.err.contains("3 von 3 Geräten bearbeitet\n"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"Protokoll_A_B_9_1.pdf", "Protokoll_G7_2.pdf"}));
        QVERIFY(pdfprobe::text(out.filePath("Protokoll_G7_2.pdf")).contains("K-5"));
        QCOMPARE(db.column("SELECT COALESCE(PAUFTRAGNR, '-') FROM T_PDATEN ORDER BY ID"),
                 (QStringList{"A-1", "K-5", "-", "A-9", "-"}));
        QCOMPARE(db.column("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});

        const QxToolRun oneFile = QxToolRun::run({"protocols", "--db", db.path(), "--out", out.path(), "--one-file"});
        QCOMPARE(oneFile.exitCode, 0);
        QCOMPARE(oneFile.out, "3 Protokolle gespeichert, 1 ohne Prüfung übersprungen, 1 ohne Protokoll übersprungen\n");
        QCOMPARE(pdfprobe::pageCount(out.filePath("Protokolle.pdf")), 3);
    }

    void wrongCallsAndAMissingFolder_data()
    {
        QTest::addColumn<QStringList>("args"); // %DB and %OUT stand for the database and a folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("no folder") << QStringList{"--db", "%DB"} << 1 << "Aufruf: qxtool protocols";
        QTest::newRow("days no number") << QStringList{"--db", "%DB", "--out", "%OUT", "--due", "bald"} << 1
                                        << "Aufruf: qxtool protocols";
        QTest::newRow("order number too long")
            << QStringList{"--db", "%DB", "--out", "%OUT", "--order", QString(25, u'X')} << 1
            << "für die Auftragsnummer ist zu groß";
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
        for (QString& arg : args)
            arg.replace("%DB", db.path()).replace("%OUT", out.path());
        const QxToolRun run = QxToolRun::run(QStringList{"protocols"} + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(err.replace("%OUT", out.path())), qPrintable(run.err));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{});
    }
};

QX_TEST_MAIN(TestQxProtocols)
#include "tst_qxprotocols.moc"
