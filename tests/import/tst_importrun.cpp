// The import run over whole tester data files: file choice and remembered folder, format and
// size checks, progress, messages and the stored tests.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "import/ImportFolder.h"
#include "import/ImportRun.h"
#include "import/ImportUi.h"
#include "masterdata/HeadlessRecordEditors.h"
#include "protocol/ProtocolGenerator.h"
#include "support/DatFileBuilder.h"
#include "support/ModuleFixture.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>

#include <functional>

#include <memory>

namespace {

/// Picks the given file and writes down everything the run shows.
class RecordingUi : public ImportUi
{
public:
    QString fileToChoose;
    QStringList startFolders;
    QList<qint64> announced;
    QList<int> positions;
    int progressClosed = 0;
    QStringList errors;
    QStringList finals;
    QStringList notes;
    QStringList failedRecords;
    bool goOnAfterFailedRecord = true;
    std::function<void(int position)> afterStep; // runs after each record's step
    std::function<bool()> onPause;               // while another import holds the database
    std::function<void()> onFinal;               // when the closing message shows

    QString chooseFile(const QString& startFolder) override
    {
        startFolders << startFolder;
        return fileToChoose;
    }
    void progressStarted(qint64 records) override { announced << records; }
    void progressStep(int position) override
    {
        positions << position;
        if (afterStep)
            afterStep(position);
    }
    void progressFinished() override { ++progressClosed; }
    void progressNote(const QString& text) override { notes << text; }
    bool pause(int) override { return onPause ? onPause() : false; }
    bool continueAfterFailedRecord(const QString& text) override
    {
        failedRecords << text;
        return goOnAfterFailedRecord;
    }
    void errorMessage(const QString& text) override { errors << text; }
    void finalMessage(const QString& text) override
    {
        finals << text;
        if (onFinal)
            onFinal();
    }
};

/// Leaves every new row as it is; a new tester then has no surname and cannot be stored.
class SilentEditors : public RecordEditors
{
public:
    bool completeNewCustomer(DataSet&) override { return true; }
    bool completeNewDeviceType(DataSet&) override { return true; }
    bool completeNewInspector(DataSet&) override { return true; }
};

/// The user closes the editor of the new device type without storing it.
class TypeEditorCancelled : public HeadlessRecordEditors
{
public:
    bool completeNewDeviceType(DataSet&) override { return false; }
};

class Rows : public ProtocolRowSink
{
public:
    QList<ProtocolRow> rows;
    void appendProtocolRow(int, const ProtocolRow& row) override { rows << row; }
};

DatFileBuilder records(int count)
{
    DatFileBuilder file;
    for (int i = 1; i <= count; ++i)
        file.add(testerRecord(QString("G%1").arg(i), "BOHRMASCHINE", "123", "MM"));
    return file;
}

}

Q_DECLARE_METATYPE(ImportResult::Outcome)

class TestImportRun : public QObject, private ModuleFixture
{
    Q_OBJECT

    HeadlessRecordEditors m_editors;
    RecordingUi m_ui;

    QString writeFile(const DatFileBuilder& file, const QString& name = "tester.DAT")
    {
        const QString path = QDir(m_db->folder()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        if (!file.writeTo(path))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    ImportResult import(const QString& path, RecordEditors* editors = nullptr)
    {
        m_ui.fileToChoose = path;
        return ImportRun(*m_module, editors ? *editors : m_editors, m_ui).run();
    }

private slots:
    void init()
    {
        createDatabase();
        m_db->exec({"INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '123', 'Kunde')",
                    "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'MM', 'Mustermann')"});
        activate();
        m_ui = RecordingUi();
    }
    void cleanup() { release(); }

    // The loop runs over every started record: a cut-off last record counts as one.
    void recordCounts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<QStringList>("pids");
        QTest::newRow("1024 bytes") << records(4).bytes() << qint64(4) << QStringList{"G1", "G2", "G3", "G4"};
        QTest::newRow("600 bytes") << records(2).addBytes(records(3).bytes().mid(512, 88)).bytes() << qint64(2)
                                   << QStringList{"G1", "G2", "G3"};
    }
    void recordCounts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, announced);
        QFETCH(QStringList, pids);
        const ImportResult result = import(writeFile(DatFileBuilder().addBytes(bytes)));
        QCOMPARE(result.outcome, ImportResult::Outcome::Imported);
        QCOMPARE(m_ui.announced, QList<qint64>{announced});
        QCOMPARE(m_ui.finals, QStringList{QString("Es wurden %1  Datensätze importiert").arg(pids.size())});
        QCOMPARE(m_ui.progressClosed, 1);
        QVERIFY(m_ui.errors.isEmpty());
        QCOMPARE(committed("SELECT d.PID FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID ORDER BY p.ID"), pids);
    }

    // A record cut off after 40 bytes: its date, tester and customer are 0xFF filler.
    void cutOffRecordIsHarmless()
    {
        DatFileBuilder file = records(1);
        file.addBytes(testerRecord("G2", "SCHLEIFER", "123", "MM").toBytes().left(40));
        const QString path = writeFile(file);
        import(path);
        import(path);
        QCOMPARE(m_ui.finals,
                 (QStringList{"Es wurden 2  Datensätze importiert",
                              "Es wurden 0  Datensätze importiert, 2 bereits vorhanden"}));

        // Its protocol reads from the stored bytes; the filler gives no number anywhere.
        const TesterRecord cut = TesterRecord::fromBytes(storedRecordBytes(m_module->database, 2));
        QCOMPARE(cut.pid(), "G2");
        QCOMPARE(cut.options(), 0xFFFFFFFFu);
        Rows protocol;
        generateProtocol(cut, {"i.O.", "n.i.O."}, protocol);
        QVERIFY(!protocol.rows.isEmpty());
        for (const ProtocolRow& row : protocol.rows) {
            for (const QString& text : {row.PRMWERT, row.PRZUSATZ, row.PRZUSATZ1, row.PRGWERT})
                QVERIFY2(!text.contains("nan", Qt::CaseInsensitive) && !text.contains("inf", Qt::CaseInsensitive),
                         qPrintable(text));
        }

        // The filler texts found their customer and tester again on the second import, the filler
        // words did not become the type's test configuration, and the impossible date is none.
        QCOMPARE(committed("SELECT COUNT(*) FROM T_ADRESSEN"), QStringList{"2"});
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PRUEFER"), QStringList{"2"});
        QCOMPARE(m_db->column("SELECT COALESCE(MESSUNGOPT, 0) || ' ' || COALESCE(MESSUNG, 0) FROM T_DEVICE"
                              " WHERE GERAETEBEZ = 'SCHLEIFER'"),
                 QStringList{"0 0"});
        QCOMPARE(m_db->column("SELECT d.PID || ' ' || COALESCE(p.PDATUM, '-') FROM T_PDATEN p"
                              " JOIN T_DATEN d ON d.ID_PID = p.ID_PID ORDER BY p.ID"),
                 (QStringList{"G1 2016-03-05", "G2 -"}));
    }

    void progressPositions()
    {
        import(writeFile(records(20)));
        QCOMPARE(m_ui.positions, (QList<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}));
    }

    // A device new in the file and tested twice in it counts on from its first test. Reading the
    // file again stores none of its tests a second time, and says so.
    void importingTwiceStoresOnce()
    {
        TesterRecord retest = testerRecord("G1", "BOHRMASCHINE", "123", "MM");
        retest.set_measurements(retest.measurements() ^ 1);
        const QString path = writeFile(records(2).add(retest));
        import(path);
        import(path);
        QCOMPARE(m_ui.finals,
                 (QStringList{"Es wurden 3  Datensätze importiert",
                              "Es wurden 0  Datensätze importiert, 3 bereits vorhanden"}));
        QCOMPARE(committed("SELECT d.PID || '.' || p.ID_PIDIND || ' ' || d.ID_DAT FROM T_PDATEN p"
                           " JOIN T_DATEN d ON d.ID_PID = p.ID_PID ORDER BY p.ID"),
                 (QStringList{"G1.1 3", "G2.1 2", "G1.2 3"}));
    }

    // What the closing message says is stored is committed before it shows: another program
    // sees it, and its import need not wait for anything more.
    void committedBeforeTheClosingMessage()
    {
        QStringList seenByAnother;
        m_ui.onFinal = [&] {
            seenByAnother = m_db->column("SELECT COUNT(*) FROM T_PDATEN");
            DataModule other;
            other.activate(m_db->path());
            QVERIFY(ImportFolder(other.database).tryRemember(m_db->folder()));
        };
        import(writeFile(records(3)));
        QCOMPARE(m_ui.finals, QStringList{"Es wurden 3  Datensätze importiert"});
        QCOMPARE(seenByAnother, QStringList{"3"});
    }

    // A customer number longer than the database keeps is stored cut, and the closing message
    // names each record it happened to.
    void cutCustomerNumbersNamed()
    {
        DatFileBuilder file;
        file.add({testerRecord("G1", "", "12345678901234567890", "MM"), testerRecord("G2", "", "123", "MM"),
                  testerRecord("G3", "", "12345678901234567", "MM")});
        import(writeFile(file));
        QCOMPARE(m_ui.finals,
                 QStringList{"Es wurden 3  Datensätze importiert\n\nKundennummern mit mehr als 16 Zeichen wurden "
                             "gekürzt gespeichert: Datensatz 1 (Geräte-ID „G1“, Kundennummer „12345678901234567890“), "
                             "Datensatz 3 (Geräte-ID „G3“, Kundennummer „12345678901234567“)."});
        QCOMPARE(committed("SELECT DISTINCT KUNDENNR FROM T_ADRESSEN ORDER BY 1"),
                 (QStringList{"123", "1234567890123456"}));
    }

    void folderRemembered()
    {
        const QString path = writeFile(records(1), "Pruef/Messe/tester.DAT");
        import(path);
        import(QDir(m_db->folder()).filePath("Pruef/fehlt.DAT")); // cannot be opened
        import(QString());                                        // cancelled
        QCOMPARE(m_ui.startFolders, (QStringList{"", QFileInfo(path).path(), m_db->folder() + "/Pruef"}));
        QCOMPARE(committed("SELECT ORDNER FROM T_ORDNER WHERE ID = 0"), QStringList{m_db->folder() + "/Pruef"});
    }

    void folderRowCreatedWhenMissing()
    {
        m_db->exec({"DELETE FROM T_ORDNER"});
        activate();
        import(writeFile(records(1)));
        QCOMPARE(committed("SELECT ID || ' ' || ORDNER FROM T_ORDNER"), QStringList{"0 " + m_db->folder()});
    }

    void nothingStored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ImportResult::Outcome>("outcome");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QList<qint64>>("announced");
        QTest::addColumn<QStringList>("notes");
        // Older formats show their count and say in the progress window that they are not read,
        // short files of them too.
        const auto notRead = [](int format) {
            return QStringList{
                QString("Dateien im Format %1 werden nicht gelesen; es wurden keine Daten gespeichert.").arg(format)};
        };
        const QByteArray format1 = QByteArray(1, char(0xFF)) + QByteArray(3 * 242 - 1, '\x07');
        QTest::newRow("format 1") << format1 << ImportResult::Outcome::NotImportable << QStringList{}
                                  << QList<qint64>{3} << notRead(1);
        QTest::newRow("format 4") << QByteArray::fromHex("00000006") + QByteArray(508, '\0')
                                  << ImportResult::Outcome::NotImportable << QStringList{} << QList<qint64>{2}
                                  << notRead(4);
        QTest::newRow("1 byte of format 0") << QByteArray(1, '\x07') << ImportResult::Outcome::NotImportable
                                            << QStringList{} << QList<qint64>{0} << notRead(0);
        QTest::newRow("3 bytes of format 0") << QByteArray::fromHex("000007") << ImportResult::Outcome::NotImportable
                                             << QStringList{} << QList<qint64>{0} << notRead(0);
        QTest::newRow("100 bytes of format 1") << QByteArray(100, char(0xFF)) << ImportResult::Outcome::NotImportable
                                               << QStringList{} << QList<qint64>{0} << notRead(1);
        QTest::newRow("empty") << QByteArray() << ImportResult::Outcome::Empty << QStringList{"Keine Daten vorhanden!"}
                               << QList<qint64>{} << QStringList{};
        QTest::newRow("255 bytes of format 5")
            << QByteArray::fromHex("00000007") + QByteArray(251, 'x') << ImportResult::Outcome::NoWholeRecord
            << QStringList{"Die Datei enthält keinen vollständigen Datensatz!"} << QList<qint64>{} << QStringList{};
    }
    void nothingStored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ImportResult::Outcome, outcome);
        QFETCH(QStringList, errors);
        QFETCH(QList<qint64>, announced);
        QFETCH(QStringList, notes);
        const ImportResult result = import(writeFile(DatFileBuilder().addBytes(bytes)));
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(m_ui.errors, errors);
        QCOMPARE(m_ui.announced, announced);
        QCOMPARE(m_ui.notes, notes);
        QVERIFY(m_ui.finals.isEmpty());
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"0"});
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_DATEN"), QStringList{"0"});
    }

    // A database error ends the run; the records before it stay and the progress window closes.
    void databaseErrorKeepsEarlierRecords()
    {
        DatFileBuilder file = records(2);
        file.add(testerRecord("G3", "BOHRMASCHINE", "123", "UNBEKANNT"));
        SilentEditors editors;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, import(writeFile(file), &editors));
        QCOMPARE(m_ui.progressClosed, 1);
        QVERIFY(m_ui.finals.isEmpty());
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"2"});
    }

    // Devices re-tested and new devices in five files, each committed: every device gets a key of
    // its own, and the database goes on taking new devices.
    void successiveImportsOfNewAndRetestedDevices()
    {
        const QList<QStringList> files = {{"A"}, {"A", "B"}, {"C"}, {"D"}, {"E"}};
        quint32 test = 0;
        for (const QStringList& pids : files) {
            DatFileBuilder file;
            for (const QString& pid : pids) {
                TesterRecord record = testerRecord(pid, "BOHRMASCHINE", "123", "MM");
                record.set_measurements(++test); // each a test of its own
                file.add(record);
            }
            QCOMPARE(import(writeFile(file)).outcome, ImportResult::Outcome::Imported);
            // The list's sort keys of the stored devices are refreshed as the import ends.
            QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_DATEN_SORT_STALE"), QStringList{"0"});
            reactivate();
        }
        QCOMPARE(committed("SELECT d.PID || ' ' || COUNT(*) FROM T_DATEN d JOIN T_PDATEN p ON p.ID_PID = d.ID_PID"
                           " GROUP BY d.PID ORDER BY d.PID"),
                 (QStringList{"A 2", "B 1", "C 1", "D 1", "E 1"}));
        QCOMPARE(committed("SELECT COUNT(*) FROM T_DATEN_SORT s JOIN T_DATEN a ON a.ID = s.ID AND a.ID_DAT = s.ID_DAT"),
                 QStringList{"5"});
    }

    // An editor left without storing fails its record with a message naming it; the user goes
    // on with the next record or stops, and the records before stay either way.
    void recordWithAbandonedEditor_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<ImportResult::Outcome>("outcome");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("go on") << true << ImportResult::Outcome::Imported << QStringList{"G1", "G3"};
        QTest::newRow("stop") << false << ImportResult::Outcome::Stopped << QStringList{"G1"};
    }
    void recordWithAbandonedEditor()
    {
        QFETCH(bool, goOn);
        QFETCH(ImportResult::Outcome, outcome);
        QFETCH(QStringList, stored);
        DatFileBuilder file;
        file.add({testerRecord("G1", "", "123", "MM"), testerRecord("G2", "FRAESE", "456", "MM"),
                  testerRecord("G3", "", "123", "MM")});
        TypeEditorCancelled editors;
        m_ui.goOnAfterFailedRecord = goOn;
        const ImportResult result = import(writeFile(file), &editors);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.failedRecords, 1);
        QCOMPARE(m_ui.failedRecords,
                 QStringList{"Datensatz 2 (Geräte-ID „G2“) wurde nicht gespeichert: der Gerätetyp „FRAESE“ fehlt, "
                             "sein Fenster wurde ohne Übernehmen geschlossen. Die Datensätze davor bleiben "
                             "gespeichert.\n\nMit dem nächsten Datensatz weitermachen?"});
        QCOMPARE(m_ui.progressClosed, 1);
        QCOMPARE(committed("SELECT d.PID FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID ORDER BY p.ID"), stored);
        QCOMPARE(m_ui.finals, goOn ? QStringList{"Es wurden 2  Datensätze importiert, 1 übersprungen"} : QStringList{});
        // Of the second record only the customer the user completed: not its type or device.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_ADRESSEN WHERE KUNDENNR = '456'"), QStringList{"1"});
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_DEVICE WHERE GERAETEBEZ = 'FRAESE'"), QStringList{"0"});
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_DATEN WHERE PID = 'G2'"), QStringList{"0"});
    }

    // A file that shrinks or grows while it is read stops the run; the records before stay.
    void fileChangingSizeStops_data()
    {
        QTest::addColumn<qint64>("newSize");
        QTest::newRow("shrinks") << qint64(300);
        QTest::newRow("grows") << qint64(256 * 40);
    }
    void fileChangingSizeStops()
    {
        QFETCH(qint64, newSize);
        const QString path = writeFile(records(20));
        m_ui.afterStep = [&](int) {
            if (m_ui.positions.size() == 2)
                QFile::resize(path, newSize);
        };
        const ImportResult result = import(path);
        QCOMPARE(result.outcome, ImportResult::Outcome::FileChanged);
        QCOMPARE(m_ui.errors, QStringList{ImportRun::fileChangedMessage});
        QVERIFY(m_ui.finals.isEmpty());
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"2"});
    }

    // A second import into the same database waits for the first one's commit and then stores
    // what the first did not; if it gives up, it stores nothing.
    void secondImportWaitsForTheFirst_data()
    {
        QTest::addColumn<bool>("firstCommits");
        QTest::newRow("first commits while the second waits") << true;
        QTest::newRow("second gives up") << false;
    }
    void secondImportWaitsForTheFirst()
    {
        QFETCH(bool, firstCommits);
        QCOMPARE(import(writeFile(records(3), "first.DAT")).outcome, ImportResult::Outcome::Imported);
        // Another program's import at work: it holds the database until its run ends.
        QVERIFY(ImportFolder(m_module->database).tryRemember(m_db->folder()));

        DataModule second;
        second.activate(m_db->path());
        RecordingUi secondUi;
        secondUi.fileToChoose = writeFile(records(4), "second.DAT");
        int pauses = 0;
        secondUi.onPause = [&] {
            if (++pauses == 2 && firstCommits)
                reactivate();
            return pauses < 5;
        };
        const ImportResult result = ImportRun(second, m_editors, secondUi).run();
        second.closeConnection();
        QCOMPARE(secondUi.notes, QStringList{ImportRun::waitingMessage});
        if (firstCommits) {
            QCOMPARE(result.outcome, ImportResult::Outcome::Imported);
            QVERIFY(secondUi.errors.isEmpty());
            QCOMPARE(committed("SELECT d.PID || '.' || p.ID_PIDIND FROM T_PDATEN p"
                               " JOIN T_DATEN d ON d.ID_PID = p.ID_PID ORDER BY p.ID"),
                     (QStringList{"G1.1", "G2.1", "G3.1", "G4.1"}));
        } else {
            QCOMPARE(result.outcome, ImportResult::Outcome::Busy);
            QCOMPARE(pauses, 5);
            QCOMPARE(secondUi.errors, QStringList{ImportRun::busyMessage});
            QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"3"});
            QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_DATEN"), QStringList{"3"});
        }
    }
};

QX_TEST_MAIN(TestImportRun)
#include "tst_importrun.moc"
