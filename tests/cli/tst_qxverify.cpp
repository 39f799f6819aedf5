// qxtool verify on real database files: each way of changing a stored test behind the program's
// back is named, an untouched database passes, and storing keeps one chain of seals.
#include "data/Database.h"
#include "data/SqlStatement.h"
#include "support/DatFileBuilder.h"
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>
#include <QProcess>

namespace {

// G1.1, G1.2 and G2.1, sealed in that order.
void importThreeTests(const TestDatabase& db)
{
    // The DAT file is written into the database's folder and imported by a qxtool run; a failed
    // write or import records a test failure.
    const QString file = QDir(db.folder()).filePath("drei.DAT");
    // G1 gets two records, so its tests are G1.1 and G1.2; G2 gets one, G2.1.
    QVERIFY(DatFileBuilder()
                .add({testerRecord("G1", "BOHRER", "10001", "MM"), testerRecord("G1", "LAMPE", "10001", "MM"),
                      testerRecord("G2", "", "10001", "MM")})
                .writeTo(file));
    const QxToolRun run = QxToolRun::run({"import", "--db", db.path(), file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
}

// The record of one test with one byte changed, as an SQL tool could do it.
void changeOneRecordByte(const TestDatabase& db, const QString& pid, int index)
{
    // A separate connection changes the row directly, outside qxtool.
    Database conn;
    conn.open(db.path());
    // The shared tail selects the T_PDATEN row by device ID and by the index of its test.
    const QString where = QString(" FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID WHERE d.PID = '%1'"
                                  " AND p.ID_PIDIND = %2")
                              .arg(pid)
                              .arg(index);
    // value(0) takes the first matching row, which holds the T_PDATEN ID and the DATEN value;
    // blobs::read turns that value into the record bytes.
    const QVariantList row = SqlStatement(conn, "SELECT p.ID, p.DATEN" + where).selectRows(noParams).value(0);
    QByteArray record = blobs::read(conn, row.value(1).toByteArray());
    // XOR with 0x01 flips the lowest bit of byte 100, so exactly one byte differs; the record must
    // be longer than 100 bytes.
    record[100] = char(record[100] ^ 0x01);
    SqlStatement(conn, "UPDATE T_PDATEN SET DATEN = :DATEN WHERE ID = :ID")
        .execute(namedParams({{"DATEN", record}, {"ID", row.value(0)}}));
    conn.close();
}

// Returns a subquery yielding the T_PDATEN ID of one test, to be appended to "WHERE ID = " or
// "WHERE ID_PDATEN = " in the change statements.
QString testRow(const QString& pid, int index)
{
    return QString("(SELECT p.ID FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID WHERE d.PID = '%1'"
                   " AND p.ID_PIDIND = %2)")
        .arg(pid)
        .arg(index);
}

}

class TestQxVerify : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtimeDir;

private slots:
    void initTestCase() { quietQxToolEnvironment(m_runtimeDir); }

    // Each row gives the SQL changes, whether to flip a record byte, the expected standard output
    // and the exit code: 0 for no finding, 6 otherwise.
    void findings_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("flipRecordByte");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        const QString g11 = testRow("G1", 1);
        const QString g12 = testRow("G1", 2);
        const QString g21 = testRow("G2", 1);
        QTest::newRow("untouched") << QStringList{} << false << "3 Prüfungen geprüft, alle unverändert\n" << 0;
        // The order number and the comment can change without any finding.
        QTest::newRow("order number and comment stay editable")
            << QStringList{"UPDATE T_PDATEN SET PAUFTRAGNR = 'A-7', PCOMMENT = 'neu' WHERE ID = " + g12} << false
            << "3 Prüfungen geprüft, alle unverändert\n"
            << 0;
        QTest::newRow("one byte of the record") << QStringList{} << true << "Prüfung G1.2: Messdaten geändert\n" << 6;
        QTest::newRow("the date") << QStringList{"UPDATE T_PDATEN SET PDATUM = PDATUM + 1 WHERE ID = " + g21} << false
                                  << "Prüfung G2.1: Prüfdatum geändert\n"
                                  << 6;
        QTest::newRow("the inspector")
            << QStringList{"INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (99, 'XY', 'Fremd')",
                           "UPDATE T_PDATEN SET ID_PRUEFER = 99 WHERE ID = " + g11}
            << false << "Prüfung G1.1: Prüfer geändert\n"
            << 6;
        QTest::newRow("a deleted test") << QStringList{"DELETE FROM T_PDATEN WHERE ID = " + g11} << false
                                        << "Prüfung G1.1: gelöscht\n"
                                        << 6;
        QTest::newRow("a test inserted without seal")
            << QStringList{"INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM) SELECT 500, ID_PID, 3, "
                           "DATE '2016-03-06' FROM T_DATEN WHERE PID = 'G1'"}
            << false << "Prüfung G1.3: ohne Siegel\n"
            << 6;
        // Removing the middle test together with its seal shows up as a gap in the chain before
        // G2.1, not as a deleted G1.2.
        QTest::newRow("a test deleted with its seal")
            << QStringList{"DELETE FROM T_SIEGEL WHERE ID_PDATEN = " + g12, "DELETE FROM T_PDATEN WHERE ID = " + g12}
            << false << "Siegelkette unterbrochen: vor Prüfung G2.1 fehlen Siegel\n"
            << 6;
        // Removing the last test with its seal leaves no gap, only an end of chain that no longer
        // matches.
        QTest::newRow("the last test deleted with its seal")
            << QStringList{"DELETE FROM T_SIEGEL WHERE ID_PDATEN = " + g21, "DELETE FROM T_PDATEN WHERE ID = " + g21}
            << false << "Siegelkette: das Ende der Kette stimmt nicht, zuletzt versiegelte Prüfungen fehlen\n"
            << 6;
        // Even with the seal rewritten to match the new date, verify names two findings: the
        // changed seal of G1.1, and the chain link before G1.2 that no longer fits.
        QTest::newRow("a seal recomputed for a changed date")
            << QStringList{"UPDATE T_PDATEN SET PDATUM = PDATUM + 1 WHERE ID = " + g11,
                           "UPDATE T_SIEGEL SET PDATUM = PDATUM + 1, SIEGEL = 'f00d' WHERE ID_PDATEN = " + g11}
            << false
            << "Prüfung G1.1: Siegel geändert\nSiegelkette unterbrochen: das Siegel vor Prüfung G1.2 wurde geändert\n"
            << 6;
    }
    void findings()
    {
        QFETCH(QStringList, changes);
        QFETCH(bool, flipRecordByte);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        TestDatabase db;
        importThreeTests(db);
        // An empty change list skips exec altogether.
        if (!changes.isEmpty())
            db.exec(changes);
        // The byte change comes after any SQL changes.
        if (flipRecordByte)
            changeOneRecordByte(db, "G1", 2);
        const QxToolRun run = QxToolRun::run({"verify", "--db", db.path()});
        QCOMPARE(run.out, output);
        QCOMPARE(run.exitCode, exitCode);
        // Findings go only to the standard output; the error output must stay empty.
        QCOMPARE(run.err, QString());
    }

    // A database of an older version gets its seals at its first writing use, not from verify:
    // its tests are then sealed as they are, and marked as sealed afterwards.
    void olderDatabaseIsSealedAtItsFirstWritingUse()
    {
        TestDatabase db;
        importThreeTests(db);
        // Dropping both seal tables makes the database look like one from before seals existed.
        db.exec({"DROP TABLE T_SIEGEL", "DROP TABLE T_SIEGELKETTE"});
        const QxToolRun before = QxToolRun::run({"verify", "--db", db.path()});
        QCOMPARE(before.exitCode, 6);
        QVERIFY2(before.out.contains("keine Prüfsiegel"), qPrintable(before.out));
        // verify reports the missing seals with exit 6 but does not create T_SIEGEL; its count in
        // RDB$RELATIONS stays 0.
        QCOMPARE(db.column("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_SIEGEL'"),
                 QStringList{"0"});

        const QString file = QDir(db.folder()).filePath("neu.DAT");
        QVERIFY(DatFileBuilder().add(testerRecord("G3", "", "10001", "MM")).writeTo(file));
        // This import is the first writing use, which seals the stored tests before adding G3.
        QCOMPARE(QxToolRun::run({"import", "--db", db.path(), file}).exitCode, 0);
        // Seals 1 to 3 belong to the older tests and carry NACHTRAEGLICH 1; seal 4, for the new
        // G3, has none and shows as '-'.
        QCOMPARE(db.column("SELECT NR || ':' || COALESCE(NACHTRAEGLICH, '-') FROM T_SIEGEL ORDER BY NR"),
                 (QStringList{"1:1", "2:1", "3:1", "4:-"}));
        const QxToolRun after = QxToolRun::run({"verify", "--db", db.path()});
        QCOMPARE(after.out,
                 "4 Prüfungen geprüft, alle unverändert\n3 davon wurden nachträglich versiegelt: für sie "
                 "gilt „unverändert seit dem Versiegeln“.\n");
        QCOMPARE(after.exitCode, 0);
    }

    // A seal that cannot be written takes its test with it: the import stops there, and what it
    // stored before stays sealed.
    void aTestIsNeverStoredWithoutItsSeal()
    {
        TestDatabase db;
        // The check lets only seal number 1 exist, so writing the seal of the second test fails.
        db.exec({"ALTER TABLE T_SIEGEL ADD CONSTRAINT ONLY_ONE CHECK (NR < 2)"});
        const QString file = QDir(db.folder()).filePath("zwei.DAT");
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("G1", "", "10001", "MM"), testerRecord("G2", "", "10001", "MM")})
                    .writeTo(file));
        const QxToolRun run = QxToolRun::run({"import", "--db", db.path(), file});
        QCOMPARE(run.exitCode, 2);
        // Only G1 stays stored; G2 went with its failed seal.
        QCOMPARE(db.column("SELECT d.PID FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID"), QStringList{"G1"});
        // What was stored before the failure still verifies with exit 0.
        QCOMPARE(QxToolRun::run({"verify", "--db", db.path()}).exitCode, 0);
    }

    // Two programs importing into one file at once append to one chain, one after the other.
    void twoImportsAtOnceKeepOneChain()
    {
        TestDatabase db;
        QStringList files;
        // Each of the two files holds 200 records whose IDs start with its own letter.
        for (const QString prefix : {"A", "B"}) {
            DatFileBuilder builder;
            for (int i = 0; i < 200; ++i)
                builder.add(testerRecord(prefix + QString::number(i), "", "10001", "MM"));
            files << QDir(db.folder()).filePath(prefix + ".DAT");
            QVERIFY(builder.writeTo(files.last()));
        }
        // Both processes start before either is waited on, so their imports run at the same time;
        // the QXTOOL environment variable names the program.
        QProcess first;
        QProcess second;
        first.start(qEnvironmentVariable("QXTOOL"), {"import", "--db", db.path(), files[0]});
        second.start(qEnvironmentVariable("QXTOOL"), {"import", "--db", db.path(), files[1]});
        // Each import gets up to 120 seconds to finish.
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        // 400 seals numbered 1 to 400, with no gap or duplicate, show that the two imports
        // appended to a single chain.
        QCOMPARE(db.column("SELECT COUNT(*) || ' ' || MIN(NR) || ' ' || MAX(NR) FROM T_SIEGEL"),
                 QStringList{"400 1 400"});
        const QxToolRun run = QxToolRun::run({"verify", "--db", db.path()});
        QCOMPARE(run.out, "400 Prüfungen geprüft, alle unverändert\n");
        QCOMPARE(run.exitCode, 0);
    }
};

QX_TEST_MAIN(TestQxVerify)
#include "tst_qxverify.moc"
