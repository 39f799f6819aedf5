// qxtool given the wrong kind of file: every refusal names its cause in a German sentence first.
#include "data/Database.h"
#include "support/DatFileBuilder.h"
#include "support/QxTool.h"
#include "support/SampleRecords.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include <memory>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's message comes first; Qt's warning about its run-time folder (on machines
// without one) and the leak checker's summary are not the program's.
bool startsWithMessage(const QString& err, const QString& message)
{
    // Lines starting with "QStandardPaths: " are dropped before comparing, so that Qt warning
    // never hides the message.
    QStringList lines = err.split(u'\n');
    lines.removeIf([](const QString& line) { return line.startsWith("QStandardPaths: "); });
    return lines.join(u'\n').startsWith(message);
}

// Returns true only if the file opens and every byte is written. An empty array writes 0 of 0
// bytes and counts as success; WriteOnly truncates an existing file.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

// Each test function starts from a database holding one test, and most refusals check that this
// count stays at 1.
class TestQxToolBadInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Builds a path inside the database's folder, which is deleted with the database.
    QString inFolder(const QString& name) const { return QDir(m_db->folder()).filePath(name); }

private slots:
    void init() { m_db = databaseWithOneTest(); }
    void cleanup() { m_db.reset(); }

    void datFileThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("folder") << "folder"
                                << "ist ein Ordner, keine Datei.";
        QTest::newRow("pipe") << "pipe"
                              << "ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.";
        QTest::newRow("device") << "device"
                                << "ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.";
        QTest::newRow("missing") << "missing"
                                 << "existiert nicht.";
    }
    void datFileThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        // The "missing" row creates nothing, so the path does not exist when the import runs.
        QString file = inFolder("PRUEF.DAT");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(file));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == "device")
            file = "/dev/null";
        const QxToolRun run = QxToolRun::run({"import", "--db", m_db->path(), file});
        QCOMPARE(run.exitCode, 2);
        // The message has the form "Die Datei "<path>" <cause>", followed by a newline.
        QVERIFY2(startsWithMessage(run.err, "Die Datei \"" + file + "\" " + cause + "\n"), qPrintable(run.err));
        // Nothing was imported: the single test from init is still the only one.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"1"});
    }

    void databaseThatIsAFolder()
    {
        // --db is given the database's folder instead of its file.
        const QxToolRun run = QxToolRun::run({"devices", "--db", m_db->folder()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(startsWithMessage(run.err, "Die Datenbank \"" + m_db->folder() + "\" ist ein Ordner, keine Datei.\n"),
                 qPrintable(run.err));
    }

    void firebirdDatabaseOfAnotherProgram_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("devices") << QStringList{"devices"};
        QTest::newRow("protocol") << QStringList{"protocol", "--pid", "7", "--test", "1"};
        QTest::newRow("import") << QStringList{"import", "DAT"};
        QTest::newRow("summary") << QStringList{"summary", "--pdf", "PDF"};
    }
    void firebirdDatabaseOfAnotherProgram()
    {
        QFETCH(QStringList, args);
        const QString foreign = inFolder("fremd.fdb");
        // The file is a Firebird database, but it lacks this program's tables, which is what the
        // refusal names.
        Database::createFile(foreign);
        const QString dat = inFolder("PRUEF.DAT");
        QVERIFY(DatFileBuilder().add(sampleStandardRecord()).writeTo(dat));
        // Both patterns are anchored at both ends, so only arguments that are exactly "DAT" or
        // "PDF" are replaced.
        args.replaceInStrings(QRegularExpression("^DAT$"), dat);
        args.replaceInStrings(QRegularExpression("^PDF$"), inFolder("liste.pdf"));
        args.insert(1, "--db");
        args.insert(2, foreign);

        const QxToolRun run = QxToolRun::run(args);
        QCOMPARE(run.exitCode, 2);
        const QString sentence = "Die Datei \"" + foreign
            + "\" ist keine Datenbank dieses Programms; ihr fehlen"
              " die Tabellen T_ADRESSEN, T_DATEN, ";
        QVERIFY2(startsWithMessage(run.err, sentence), qPrintable(run.err));
        // The database error follows on a later line, after the German sentence.
        QVERIFY2(run.err.contains("\nDynamic SQL Error"), qPrintable(run.err));
    }

    void pdfTargetThatMustNotBeOverwritten_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusal");
        const QString openDatabase = "ist die geöffnete Datenbank; sie wird nicht überschrieben.";
        const QString noPdf = "ist keine PDF-Datei; sie wird nicht überschrieben.";
        // Each command gets four rows, named for example "summary, the database". The %1 in each
        // refusal is filled with the real target path.
        for (const QString command : {"summary", "protocol"}) {
            const QByteArray name = command.toLatin1();
            QTest::newRow(name + ", the database") << command << "DB"
                                                   << "Die Ausgabedatei \"%1\" " + openDatabase;
            QTest::newRow(name + ", a text") << command << "text"
                                             << "Die Datei \"%1\" " + noPdf;
            QTest::newRow(name + ", a folder") << command << "folder"
                                               << "Die Ausgabedatei \"%1\" ist ein Ordner.";
            // /dev/null is used as the target path directly; only the other three placeholders are
            // resolved in the test.
            QTest::newRow(name + ", a device")
                << command << "/dev/null"
                << "Die Ausgabedatei \"%1\" ist keine gewöhnliche Datei; sie wird nicht überschrieben.";
        }
    }
    void pdfTargetThatMustNotBeOverwritten()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        // "DB", "text" and "folder" are placeholders turned into real paths. The text file is
        // created with known content so it can be checked afterwards.
        if (target == "DB") {
            target = m_db->path();
        } else if (target == "text") {
            target = inFolder("notiz.txt");
            QVERIFY(writeFile(target, "Bitte nicht löschen"));
        } else if (target == "folder") {
            target = m_db->folder();
        }
        // The database and a regular-file target are snapshotted, so the checks below prove that
        // neither was changed by a single byte.
        const QByteArray database = contentOf(m_db->path());
        const QByteArray before = QFileInfo(target).isFile() ? contentOf(target) : QByteArray();
        QStringList args{command, "--db", m_db->path(), "--pdf", target};
        // protocol additionally needs the device and the test, here device 7's only test.
        if (command == "protocol")
            args << "--pid"
                 << "7"
                 << "--test"
                 << "1";

        const QxToolRun run = QxToolRun::run(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(startsWithMessage(run.err, refusal.arg(target) + "\n"), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Even a refused run must leave the database file byte for byte as it was.
        QVERIFY(contentOf(m_db->path()) == database);
        if (QFileInfo(target).isFile())
            QVERIFY(contentOf(target) == before);
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"1"});
    }

    void pdfTargetThatMayBeReplaced_data()
    {
        QTest::addColumn<QByteArray>("present");
        // An existing PDF and an empty file both count as targets that may be replaced.
        QTest::newRow("an older PDF") << QByteArray("%PDF-1.4\n%alt\n");
        QTest::newRow("an empty file") << QByteArray("");
    }
    void pdfTargetThatMayBeReplaced()
    {
        QFETCH(QByteArray, present);
        const QString pdf = inFolder("liste.pdf");
        QVERIFY(writeFile(pdf, present));
        const QxToolRun run = QxToolRun::run({"summary", "--db", m_db->path(), "--pdf", pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QByteArray written = contentOf(pdf);
        // The file now starts with "%PDF-" and is larger than what it held before, so the run
        // really wrote a new PDF.
        QVERIFY(written.startsWith("%PDF-") && written.size() > present.size());
    }

    // A call with something the command does not take is refused with the cause and the usage,
    // before anything is read or written; a mistyped option never counts as "not given".
    void wrongCallsAreRefused_data()
    {
        QTest::addColumn<QStringList>("args"); // DB, DAT, NEW and OUT stand for files and a folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("cause");
        // The two templates are filled with the offending option or argument for each row.
        const QString unknown = "Die Option \"%1\" gibt es für diesen Befehl nicht.";
        const QString extra = "Das Argument \"%1\" ist zu viel.";
        QTest::newRow("devices, unknown option")
            << QStringList{"devices", "--db", "DB", "--bogus"} << 1 << unknown.arg("--bogus");
        QTest::newRow("devices, extra argument")
            << QStringList{"devices", "--db", "DB", "extra"} << 1 << extra.arg("extra");
        QTest::newRow("devices, option given twice") << QStringList{"devices", "--db", "DB", "--csv", "--csv"} << 1
                                                     << "Die Option \"--csv\" ist mehrfach angegeben.";
        // Short options are not accepted, so "-d" is reported as unknown.
        QTest::newRow("due, short option") << QStringList{"due", "--db", "DB", "-d", "3"} << 1 << unknown.arg("-d");
        QTest::newRow("createdb, second file") << QStringList{"createdb", "NEW", "extra"} << 1 << extra.arg("extra");
        // demo takes a new file only; --db is not one of its options.
        QTest::newRow("demo, option") << QStringList{"demo", "NEW", "--db", "DB"} << 1 << unknown.arg("--db");
        QTest::newRow("import, second file")
            << QStringList{"import", "--db", "DB", "DAT", "zweite.DAT"} << 1 << extra.arg("zweite.DAT");
        QTest::newRow("protocol, misspelt option")
            << QStringList{"protocol", "--db", "DB", "--pid", "7", "--test", "1", "--pfd", "OUT/p.pdf"} << 1
            << unknown.arg("--pfd");
        QTest::newRow("protocol, value missing")
            << QStringList{"protocol", "--db", "DB", "--pid", "7", "--test", "1", "--pdf"} << 1
            << "Der Option \"--pdf\" fehlt ihr Wert.";
        QTest::newRow("protocols, extra argument")
            << QStringList{"protocols", "--db", "DB", "--out", "OUT", "alle"} << 1 << extra.arg("alle");
        QTest::newRow("summary, unknown option")
            << QStringList{"summary", "--db", "DB", "--pdf", "OUT/s.pdf", "--all"} << 1 << unknown.arg("--all");
        // Unlike the other commands, remote refuses a wrong call with exit code 2.
        QTest::newRow("remote, unknown option")
            << QStringList{"remote", "--db", "DB", "--port", "/dev/keine", "--device", "7", "--now"} << 2
            << unknown.arg("--now");
    }
    void wrongCallsAreRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, cause);
        const QString dat = inFolder("PRUEF.DAT");
        // A real DAT file exists, so an import row can fail only because of its arguments.
        QVERIFY(DatFileBuilder().add(sampleStandardRecord()).writeTo(dat));
        const QString out = inFolder("aus");
        // The output folder exists and starts empty; the final check proves nothing was written
        // into it.
        QVERIFY(QDir().mkdir(out));
        const QString fresh = inFolder("neu.fdb");
        for (QString& arg : args) {
            // "^OUT" has no end anchor, so "OUT/p.pdf" becomes "<out folder>/p.pdf". The other
            // placeholders must be the whole argument.
            arg.replace(QRegularExpression("^DB$"), m_db->path()).replace(QRegularExpression("^DAT$"), dat);
            arg.replace(QRegularExpression("^NEW$"), fresh).replace(QRegularExpression("^OUT"), out);
        }
        const QByteArray database = contentOf(m_db->path());

        const QxToolRun run = QxToolRun::run(args);
        QCOMPARE(run.exitCode, exitCode);
        // The cause must come first, with the usage text starting on the next line.
        QVERIFY2(startsWithMessage(run.err, cause + "\nAufruf: qxtool "), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(contentOf(m_db->path()) == database);
        // createdb and demo must not have created the new database file.
        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{});
    }
};

QX_TEST_MAIN(TestQxToolBadInput)
#include "tst_qxtool_badinput.moc"
