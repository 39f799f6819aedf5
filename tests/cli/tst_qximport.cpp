// qxtool import as a user runs it: exit codes, messages, and what reaches the database.
#include "support/DatFileBuilder.h"
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>

class TestQxImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtimeDir;

private slots:
    // What the environment adds to qxtool's error output is not qxtool's: a sanitizer build's
    // leak summary, and Qt's warning about a missing runtime folder outside a login session.
    void initTestCase()
    {
        const QByteArray lsan = qgetenv("LSAN_OPTIONS");
        qputenv("LSAN_OPTIONS", lsan + (lsan.isEmpty() ? "" : ":") + "print_suppressions=0");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit());
    }

    void import_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("lastOutLine");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("tests");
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
        db.exec({"INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '10001', 'Kunde')"});
        const QString file = QDir(db.folder()).filePath("pruef.DAT");
        QVERIFY(DatFileBuilder().addBytes(bytes).writeTo(file));

        const QxToolRun run = QxToolRun::run({"import", "--db", db.path(), file});
        QCOMPARE(run.exitCode, exitCode);
        // Not a terminal: no progress on stderr.
        QCOMPARE(run.err, err);
        QCOMPARE(run.out.trimmed().split(u'\n').last(), lastOutLine);
        // Committed: another connection sees the tests, the customers and inspectors created for
        // them, and the remembered folder.
        QCOMPARE(db.column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{QString::number(tests)});
        if (tests > 0) {
            QCOMPARE(db.column("SELECT KUNDENNR FROM T_ADRESSEN ORDER BY ID"), (QStringList{"10001", "4711"}));
            QCOMPARE(db.column("SELECT PRNAMEKURZ || ' ' || NACHNAME FROM T_PRUEFER ORDER BY ID"),
                     (QStringList{"MM MM", "KS KS"}));
        }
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
        const QString database = databaseExists ? db.path() : db.folder() + "/fehlt.fdb";
        const QString file = QDir(db.folder()).filePath("pruef.DAT");
        if (fileExists)
            QVERIFY(DatFileBuilder().add(testerRecord("G1", "", "1", "MM")).writeTo(file));
        const QxToolRun run = QxToolRun::run({"import", "--db", database, file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(message) && run.err.contains("existiert nicht"), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(db.column("SELECT ORDNER FROM T_ORDNER"), QStringList{""});
    }

    void usage()
    {
        const QxToolRun run = QxToolRun::run({"import", "--db"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("Der Option \"--db\" fehlt ihr Wert.\nAufruf: qxtool "), qPrintable(run.err));
    }
};

QX_TEST_MAIN(TestQxImport)
#include "tst_qximport.moc"
