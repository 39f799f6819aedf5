// qxtool protocol as a user runs it: the rows of a stored test, the order number, unknown tests.
#include "record/TesterRecord.h"
#include "support/DatFileBuilder.h"
#include "support/PdfProbe.h"
#include "support/QxTool.h"
#include "support/SampleRecords.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <vector>

namespace {
// Shifts an unsigned 1 left by n, so bit(9) is 512. n must lie in 0..31, because a wider shift of
// a 32-bit value is undefined. Being constexpr, the result can be used in constant expressions.
constexpr quint32 bit(int n)
{
    return 1U << n;
}

// PRCD layout: visual inspection, resistance above its range, type row, sub-test 2 failed.
TesterRecord prcdRecord()
{
    TesterRecord record;
    // The flag words are built by OR-ing single bits. For example, bit(0) | bit(9) | bit(14) on
    // the next line is 1 + 512 + 16384 = 16897.
    record.set_measurements(bit(13));
    record.set_measurements2(bit(0) | bit(9) | bit(14));
    record.set_options(1U << 17);
    record.set_extra_flags(0x03);
    // The expected PRCD rows print this 3.7 as " > 2,000", not as the number itself.
    record.set_value(0, 3.7f);
    record.set_value(1, 0.3f);
    // This 200 is what the expected resistance row shows as "200 mA".
    record.set_pe_test_current(200.0f);
    return record;
}

// The four visual-inspection lines with the results of housing, lead, markings and other parts.
QStringList visualInspectionLines(const QStringList& results)
{
    // The trailing blanks are part of each label and must match the tool's output exactly, because
    // whole lines are compared.
    const QStringList items{"Gehäuse              ", "Anschlussleitung     ", "Aufschriften         ",
                            "sonst. Teile         "};
    QStringList lines;
    // Only the first line carries "Sichtkontrolle" in its first column; the other three start with
    // an empty one. Each line ends in three empty tab-separated columns. For example, "i.O." gives
    // "Sichtkontrolle\tGehäuse…\ti.O.\t\t\t". results must hold at least four entries, or
    // results[i] goes out of range.
    for (int i = 0; i < items.size(); ++i)
        lines << (i == 0 ? "Sichtkontrolle" : "") + QString("\t") + items[i] + "\t" + results[i] + "\t\t\t";
    return lines;
}

// Sets LC_ALL for as long as the object lives, so every qxtool started meanwhile inherits that
// locale. On destruction it puts back the previous state.
class LocaleOverride
{
public:
    // Records whether LC_ALL was set at all, separately from its value, because qgetenv returns an
    // empty array both for an unset variable and for an empty one.
    explicit LocaleOverride(const QByteArray& name)
        : m_saved(qgetenv("LC_ALL"))
        , m_wasSet(qEnvironmentVariableIsSet("LC_ALL"))
    {
        qputenv("LC_ALL", name);
    }
    ~LocaleOverride()
    {
        // An unset variable is unset again instead of being left set to an empty value.
        if (m_wasSet)
            qputenv("LC_ALL", m_saved);
        else
            qunsetenv("LC_ALL");
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};
}

// Qt Test calls init before and cleanup after each test function, so every function starts from a
// fresh database holding device ID_PID 7 and its three stored tests.
class TestQxProtocol : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Runs "qxtool protocol" for ID_PID 7 and the given test index. Any extra arguments are
    // appended after the fixed ones.
    QxToolRun protocol(int idPidInd, const QStringList& extra = {})
    {
        return QxToolRun::run(
            QStringList{"protocol", "--db", m_db->path(), "--pid", "7", "--test", QString::number(idPidInd)} + extra);
    }
    // The count comes back as a one-element string list, so the checks compare it with
    // QStringList{"0"} or {"1"}.
    QStringList protocolRowCount() const { return m_db->column("SELECT COUNT(*) FROM T_PROTOKOLL"); }
    QString orderNumberOf(int id) const
    {
        // value(0) yields an empty string when the query returns no row.
        return m_db->column(QString("SELECT PAUFTRAGNR FROM T_PDATEN WHERE ID = %1").arg(id)).value(0);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        storeTestDevices(*m_db);
        // Tests 1 and 2 already hold order numbers "A-1" and "A-2". Test 3 holds none, so only it
        // can take a number from --order.
        storeTests(*m_db,
                   {
                       {1, 7, 1, sampleStandardRecord().toBytes(), "A-1"},
                       {2, 7, 2, prcdRecord().toBytes(), "A-2"},
                       {3, 7, 3, sampleStandardRecord().toBytes(), {}},
                   });
    }
    // Dropping the database here keeps one test function's writes out of the next.
    void cleanup() { m_db.reset(); }

    void printsTheRowsAndStoresNone_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<int>("test");
        QTest::addColumn<QStringList>("lines");

        // Four visual-inspection lines plus nine measurement rows make the 13 lines the standard
        // record prints.
        const QStringList standardGerman = visualInspectionLines({"i.O.", "n.i.O.", "i.O.", "n.i.O."})
            + QStringList{"Messergebnisse\tSchutzleiterwiderstand\t0,123 Ohm\t200 mA\t\t< 0,30 Ohm",
                          "\tIsolationswiderstand\t> 20,000 MOhm\t500 V\t\t> 1,000 MOhm",
                          "Funktionstest\tNetzspannung  \t230,0 V\t\t\t",
                          "\tStrom  \t1,23 A\t\t\t",
                          "\tWirkleistung  \t250,0 W\t\t\t",
                          "\tScheinleistung  \t283,9 VA\t\t\t",
                          "\tBlindleistung  \t134,5 Var\t\t\t",
                          "\tLeistungsfaktor  \t0,85 CAP.\t\t\t",
                          "\tNetzfrequenz  \t50,0 Hz\t\t\t"};
        QTest::newRow("standard, German") << QByteArray("de_DE.UTF-8") << 1 << standardGerman;
        // The English expectation is derived from the German one by turning every comma into a
        // dot, so "0,123 Ohm" becomes "0.123 Ohm". This works only while no expected row contains
        // a comma other than a decimal separator.
        QTest::newRow("standard, English")
            << QByteArray("en_US.UTF-8") << 1 << standardGerman.join(u'\n').replace(u',', u'.').split(u'\n');
        // In the PRCD record all four visual results are "n.i.O.", unlike the standard record's
        // alternating ones.
        const QStringList prcdGerman = visualInspectionLines({"n.i.O.", "n.i.O.", "n.i.O.", "n.i.O."})
            + QStringList{"Messergebnisse\tSchutzleiterwiderstand\t > 2,000\t200 mA\t\t< 0,30 Ohm",
                          "\tPRCD Typ 3 - polig\t\t\t\t", "\tTaste TEST\tOK   \t\t\t", "\tL - TEST\tOK   \t\t\t",
                          "\tN - TEST\tn. OK\t\t\t"};
        QTest::newRow("PRCD, German") << QByteArray("de_DE.UTF-8") << 2 << prcdGerman;
    }
    void printsTheRowsAndStoresNone()
    {
        QFETCH(QByteArray, locale);
        QFETCH(int, test);
        QFETCH(QStringList, lines);

        // The override lives until the end of the function, so both runs below use the same
        // locale.
        const LocaleOverride override(locale);
        const QxToolRun run = protocol(test);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The output ends in a newline, so splitting it yields one trailing empty string; hence
        // the added "".
        QCOMPARE(run.out.split(u'\n'), lines + QStringList{""});
        QCOMPARE(protocolRowCount(), QStringList{"0"});

        // Nothing was kept from the first run: the next one generates the same rows anew.
        QCOMPARE(protocol(test).out, run.out);
    }

    void orderNumber_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stored");

        // Twenty-four characters is the longest order number accepted. The next row adds one more
        // character and expects exit code 1.
        const QString max(24, u'x');
        // Trailing blanks are trimmed before storing: "A-17  " is stored as "A-17".
        QTest::newRow("trailing blanks removed") << 3 << "A-17  " << 0 << "A-17";
        QTest::newRow("24 characters") << 3 << max << 0 << max;
        QTest::newRow("25 characters refused") << 3 << max + "y" << 1 << "";
        // An order number of blanks only trims to nothing, so the column stays empty and
        // orderNumberOf returns "".
        QTest::newRow("blanks only store nothing") << 3 << "   " << 0 << "";
        // Test 1 already holds "A-1", which wins over the given "B-9".
        QTest::newRow("present order number kept") << 1 << "B-9" << 0 << "A-1";
    }
    void orderNumber()
    {
        QFETCH(int, test);
        QFETCH(QString, order);
        QFETCH(int, exitCode);
        QFETCH(QString, stored);

        // Appends "--order <value>" to the fixed protocol arguments.
        const QxToolRun run = protocol(test, {"--order", order});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(orderNumberOf(test), stored);
        if (exitCode == 0) {
            // Tests 1 and 3 both store the standard record, so an accepted run prints its 13
            // lines.
            QCOMPARE(run.out.count(u'\n'), 13);
        } else {
            // A refused order number prints nothing on standard output, and the German sentence
            // comes first on the error output.
            QCOMPARE(run.out, QString());
            QVERIFY2(run.err.startsWith("Die Anzahl der Zeichen für die Auftragsnummer ist zu groß!\n"
                                        "Bitte verringern Sie die Anzahle der Zeichen.\n"),
                     qPrintable(run.err));
        }
        // Whether the number was accepted or refused, printing leaves T_PROTOKOLL empty.
        QCOMPARE(protocolRowCount(), QStringList{"0"});
    }

    void testWithoutACompleteRecordExitsWith2_data()
    {
        QTest::addColumn<QByteArray>("daten");
        // Each datum is shorter than TesterRecord::Size: none at all, two bytes, and the standard
        // record cut one byte short.
        QTest::newRow("null") << QByteArray();
        QTest::newRow("2 bytes") << QByteArray("\x07\x00", 2);
        QTest::newRow("255 bytes") << sampleStandardRecord().toBytes().left(TesterRecord::Size - 1);
    }
    void testWithoutACompleteRecordExitsWith2()
    {
        QFETCH(QByteArray, daten);
        // Test 4 is added next to the three stored by init.
        storeTests(*m_db, {{4, 7, 4, daten, {}}});
        // --order is given to show that a test without a whole record does not get the order
        // number stored either.
        const QxToolRun run = protocol(4, {"--order", "C-4"});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith("Die Prüfung 4 des Geräts mit ID_PID 7 enthält keinen vollständigen Datensatz des"
                                    " Prüfgeräts; es gibt kein Protokoll.\n"),
                 qPrintable(run.err));
        QCOMPARE(orderNumberOf(4), QString());
        QCOMPARE(protocolRowCount(), QStringList{"0"});
    }

    void unknownTestExitsWith2()
    {
        // A protocol row stored beforehand must survive the failed run; the count of 1 checked at
        // the end proves the table was not touched.
        m_db->exec({"INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS) VALUES (1, 7, 1, 1)"});
        const QxToolRun run = protocol(9);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains("gibt es nicht"), qPrintable(run.err));
        QCOMPARE(protocolRowCount(), QStringList{"1"});
    }

    // The footer carries the first digits of the test's seal, so a paper copy can be checked.
    void footerShowsTheStoredSeal()
    {
        // The record is imported from a DAT file rather than stored directly, so that the import
        // gives the test its seal in T_SIEGEL.
        const QString dat = QDir(m_db->folder()).filePath("neu.DAT");
        QVERIFY(DatFileBuilder().add(testerRecord("S-1", "Bohrer", "10001", "MM")).writeTo(dat));
        const QxToolRun import = QxToolRun::run({"import", "--db", m_db->path(), dat});
        QVERIFY2(import.exitCode == 0, qPrintable(import.err));
        // The query returns "ID_PID ID_PIDIND SIEGEL" as one string, which is split on blanks. The
        // three-part check fails if the device is missing or if the seal itself contains a blank.
        const QStringList key
            = m_db->column("SELECT p.ID_PID || ' ' || p.ID_PIDIND || ' ' || s.SIEGEL FROM T_PDATEN p"
                           " JOIN T_DATEN d ON d.ID_PID = p.ID_PID JOIN T_SIEGEL s ON s.ID_PDATEN = p.ID"
                           " WHERE d.PID = 'S-1'")
                  .value(0)
                  .split(u' ');
        QCOMPARE(key.size(), 3);
        const QString pdf = QDir(m_db->folder()).filePath("s.pdf");
        const QxToolRun run
            = QxToolRun::run({"protocol", "--db", m_db->path(), "--pid", key[0], "--test", key[1], "--pdf", pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString text = pdfprobe::text(pdf);
        // The footer must show the first 16 characters of the stored seal.
        QVERIFY2(text.contains("Prüfsiegel: " + key[2].left(16)), qPrintable(text));
    }

    // Several programs reading and writing protocols of one database at once all succeed, round
    // after round: a display writes nothing another one could collide with.
    void programsShowingProtocolsAtOnceAllSucceed()
    {
        // QProcess is used directly, not QxToolRun::run, so that all four programs are started
        // before any one of them is waited for.
        const QString qxtool = qEnvironmentVariable("QXTOOL");
        const QDir folder(m_db->folder());
        for (int round = 0; round < 4; ++round) {
            // The folder is emptied at the start of each round, so the count of files checked
            // later is this round's alone.
            QDir(folder.filePath("alle")).removeRecursively();
            folder.mkpath("alle");
            // Three single protocols (two written to PDF, one printed) run alongside one batch run
            // over the whole database.
            const QList<QStringList> calls = {
                {"protocol", "--db", m_db->path(), "--pid", "7", "--test", "1", "--pdf", folder.filePath("a.pdf")},
                {"protocol", "--db", m_db->path(), "--pid", "7", "--test", "2", "--pdf", folder.filePath("b.pdf")},
                {"protocol", "--db", m_db->path(), "--pid", "7", "--test", "1"},
                {"protocols", "--db", m_db->path(), "--out", folder.filePath("alle")},
            };
            std::vector<std::unique_ptr<QProcess>> programs;
            for (const QStringList& args : calls) {
                programs.push_back(std::make_unique<QProcess>());
                // All four programs start here before any waiting, so their runs overlap.
                programs.back()->start(qxtool, args);
            }
            for (std::size_t i = 0; i < programs.size(); ++i) {
                QProcess& program = *programs[i];
                // Each program gets up to 60 seconds. A failing exit code is reported together
                // with its command line and error output.
                QVERIFY(program.waitForFinished(60000));
                QVERIFY2(
                    program.exitCode() == 0,
                    qPrintable(calls[int(i)].join(' ') + ": " + QString::fromUtf8(program.readAllStandardError())));
            }
            QVERIFY(QFileInfo::exists(folder.filePath("a.pdf")) && QFileInfo::exists(folder.filePath("b.pdf")));
            // The batch run writes exactly one file into "alle" in each round.
            QCOMPARE(QDir(folder.filePath("alle")).entryList(QDir::Files).size(), 1);
        }
        // After four rounds of concurrent runs, not a single protocol row has been stored.
        QCOMPARE(protocolRowCount(), QStringList{"0"});
    }
};

QX_TEST_MAIN(TestQxProtocol)
#include "tst_qxprotocol.moc"
