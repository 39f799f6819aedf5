// The summary of tested devices: T_SPROTO filled from the device list, numbered in list order,
// printed as "Übersicht Protokolle" and emptied again; also through qxtool summary.
#include "data/DataModule.h"
#include "reports/ReportRows.h"
#include "reports/SummaryList.h"
#include "support/ModuleFixture.h"
#include "support/PdfProbe.h"
#include "support/SolidBitmap.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace {
// Fixed date passed to exportPdf; every page is expected to print it as 01.02.2025, whatever day
// the test runs.
const QDate kReportDate(2025, 2, 1);

// Devices G-0001 ... in ID_PID order; the first of every three has no test, the others were
// tested by alternating inspectors with alternating results.
QStringList devices(int count)
{
    // One customer, one device type, one location, two inspectors and one contractor are shared by
    // every device row added below; the contractor's name, address, phone and mail are what the
    // report tests look for on each page.
    QStringList statements = {
        "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 1, '10001', 'Kundenname')",
        "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, SERIENNR, ID_SK, ID_NORM, ID_INTERV)"
        " VALUES (2, 'Wasserkocher', 'WK 2000', 'Küchen AG', 'S-99', 0, 0, 2)",
        "INSERT INTO T_ORT (ID, ORT, GEBAEUDE) VALUES (2, 'Büro Nord', 'Haus B')",
        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'AB', 'Abel')",
        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (2, 'CD', 'Conrad')",
        "INSERT INTO T_NEHMER (ID_NEHMER, N_NAME, N_STRASSE, N_PLZ, N_ORT, N_TEL, N_MAIL) VALUES (1,"
        " 'Elektro Schmidt', 'Werkstraße 5', '54321', 'Düsseldorf', '0211 12345', 'info@schmidt.de')",
    };
    for (int id = 1; id <= count; ++id) {
        // A device is untested when its ID leaves remainder 1 divided by three: for count 5 those
        // are IDs 1 and 4, which is why the date-range case never lists G-0004.
        const bool tested = id % 3 != 1;
        // The PID is the ID zero-padded to four digits, so ID 7 gives 'G-0007'; ID_DAT points at
        // the test row with the same ID, or is NULL for an untested device.
        statements << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                              " VALUES (%1, 'G-%2', %1, 1, %3, 2, 2)")
                          .arg(id)
                          .arg(id, 4, 10, QChar('0'))
                          .arg(tested ? QString::number(id) : "NULL");
        // The test day is ID mod 28 plus one, so ID 2 is tested on 2024-03-03 and ID 3 on
        // 2024-03-04; odd IDs get code '1' from inspector 1 (AB), even IDs code '3' from inspector
        // 2 (CD).
        if (tested)
            statements << QString("INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
                                  " VALUES (%1, %1, 1, '2024-03-%2', '%3', %4)")
                              .arg(id)
                              .arg(id % 28 + 1, 2, 10, QChar('0'))
                              .arg(id % 2 ? "1" : "3")
                              .arg(id % 2 ? 1 : 2);
    }
    return statements;
}

// One T_SPROTO row as text, with number taken from ID_SPROT, in the shape the checks compare field
// by field.
struct SummaryRow
{
    int number;
    QString pid;
    QString result;
    QString tester;
    QString testDate;
    QString nextDate;
};
}

class TestSummaryList : public QObject, private ModuleFixture
{
    Q_OBJECT

    QString m_pdf;

    // Walks the module's summary data set from its first record, so the list follows that set's
    // order rather than a fresh query.
    QList<SummaryRow> summaryRows()
    {
        QList<SummaryRow> rows;
        DataSet& ds = m_module->summaryRows;
        for (ds.first(); !ds.eof(); ds.next())
            rows.append({ds.field("ID_SPROT").asInteger(), ds.field("PID").asText(), ds.field("PR_ERG").asText(),
                         ds.field("PR_PRUEF").asText(), ds.field("PR_DAT").asText(), ds.field("PR_NDAT").asText()});
        return rows;
    }

private slots:
    void init()
    {
        createDatabase();
        m_pdf = m_db->folder() + "/uebersicht.pdf";
    }
    void cleanup() { release(); }

    void rowsAreNumberedInListOrderWithTheirOwnTest()
    {
        m_db->exec(devices(3));
        activate();
        // The cursor is put on a known record so the last check can show that filling walks the
        // list yet leaves the cursor where it was.
        m_module->deviceList.moveTo(1);
        // fillFromDeviceList returns the number of rows it wrote, one per device in the list.
        QCOMPARE(SummaryList(*m_module).fillFromDeviceList(), 3);

        const QList<SummaryRow> rows = summaryRows();
        QCOMPARE(rows.size(), 3);
        // Row 1 is the untested G-0001 with every test field empty; rows 2 and 3 carry the tests
        // built by devices(), each next date one year after its test date.
        const QList<SummaryRow> expected = {
            {1, "G-0001", "", "", "", ""},
            {2, "G-0002", "n.i.O.", "CD", "03.03.2024", "03.03.2025"},
            {3, "G-0003", "bestanden", "AB", "04.03.2024", "04.03.2025"},
        };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i].number, expected[i].number);
            QCOMPARE(rows[i].pid, expected[i].pid);
            QCOMPARE(rows[i].result, expected[i].result);
            QCOMPARE(rows[i].tester, expected[i].tester);
            QCOMPARE(rows[i].testDate, expected[i].testDate);
            QCOMPARE(rows[i].nextDate, expected[i].nextDate);
        }
        DataSet& ds = m_module->summaryRows;
        ds.first();
        // The untested row's dates are NULL in the table, not empty strings; asText turned them
        // into "" above.
        QVERIFY(ds.field("PR_DAT").isNull());
        QVERIFY(ds.field("PR_NDAT").isNull());
        // Customer, location and manufacturer are copied from the joined address, location and
        // device rows.
        QCOMPARE(ds.field("KUNDE").asText(), "Kundenname");
        QCOMPARE(ds.field("S_ORT").asText(), "Büro Nord");
        QCOMPARE(ds.field("GER_HER").asText(), "Küchen AG");
        QCOMPARE(m_module->deviceList.recNo(), 1);
    }

    void clearEmptiesTheTableAndTheNextRunStartsAtOne()
    {
        m_db->exec(devices(3));
        activate();
        SummaryList summary(*m_module);
        summary.fillFromDeviceList();
        summary.clear();
        // clear deletes every row of this module's summary table.
        QCOMPARE(ownColumn("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});

        // With no rows left, the second fill numbers from 1 again, since numbering follows the
        // highest remaining row.
        activate();
        SummaryList again(*m_module);
        again.fillFromDeviceList();
        QList<int> numbers;
        for (const SummaryRow& row : summaryRows())
            numbers << row.number;
        QCOMPARE(numbers, QList<int>({1, 2, 3}));
    }

    void nextSummaryRowIdNumbersAfterTheHighestRow()
    {
        activate();
        SummaryList summary(*m_module);
        // Each call also inserts a row with the returned ID, so on an empty table two calls give 1
        // and 2 and leave exactly those rows.
        QCOMPARE(summary.nextSummaryRowId(), 1);
        QCOMPARE(summary.nextSummaryRowId(), 2);
        QCOMPARE(ownColumn("SELECT ID_SPROT FROM T_SPROTO ORDER BY ID_SPROT"), QStringList({"1", "2"}));

        // Rows that the engine hands back out of order: the highest counts, not the last one read.
        execOwn({"DELETE FROM T_SPROTO", "INSERT INTO T_SPROTO (ID_SPROT) VALUES (7)",
                 "INSERT INTO T_SPROTO (ID_SPROT) VALUES (3)"});
        SummaryList again(*m_module);
        // Rows 7 and 3 are present, so the next ID is 7 + 1 = 8.
        QCOMPARE(again.nextSummaryRowId(), 8);
    }

    // The copy takes the list's condition with its parameters, of whatever type.
    void filteredListCopiesItsDevices_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("pids");
        // Every PID of devices(5) matches G-000%, so all five are copied.
        QTest::newRow("text") << "a.PID LIKE :F_PID" << QVariantMap{{"F_PID", "G-000%"}}
                              << QStringList{"G-0001", "G-0002", "G-0003", "G-0004", "G-0005"};
        // All devices are at 'Büro Nord'; the integer bound keeps IDs 1 and 2.
        QTest::newRow("umlauts") << "g.ORT = :F_ORT AND a.ID_PID < :F_BIS"
                                 << QVariantMap{{"F_ORT", "Büro Nord"}, {"F_BIS", 3}}
                                 << QStringList{"G-0001", "G-0002"};
        // March 4 to 6 covers ID 3 (day 4) and ID 5 (day 6); ID 4 is untested and has no date.
        QTest::newRow("date range") << "d.PDATUM BETWEEN :F_VON AND :F_BIS"
                                    << QVariantMap{{"F_VON", QDate(2024, 3, 4)}, {"F_BIS", QDate(2024, 3, 6)}}
                                    << QStringList{"G-0003", "G-0005"};
        // No device matches, so the fill returns 0 and the table stays empty.
        QTest::newRow("none matching") << "a.PID = :F_PID" << QVariantMap{{"F_PID", "X"}} << QStringList{};
    }
    void filteredListCopiesItsDevices()
    {
        QFETCH(QString, condition);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, pids);
        m_db->exec(devices(5));
        activate();
        DataSet& list = m_module->deviceList;
        // The condition is set while the list is closed and takes effect when it is reopened.
        list.close();
        list.setSelectCondition(condition, params);
        list.open();
        QCOMPARE(SummaryList(*m_module).fillFromDeviceList(), pids.size());
        // TRIM drops any padding stored with the PID; ID_SPROT order is the list order.
        QCOMPARE(ownColumn("SELECT TRIM(PID) FROM T_SPROTO ORDER BY ID_SPROT"), pids);
    }

    // Two workplaces making a summary at the same moment: each prints its own devices, numbered
    // from 1, and the one that closes first leaves the other's rows alone.
    void twoProgramsMakeTheirSummariesApart()
    {
        m_db->exec(devices(3));
        activate();
        SummaryList(*m_module).fillFromDeviceList();
        // Committing makes these three rows durable before the second connection starts; that
        // connection must still number its own rows from 1 and count only those.
        m_module->database.commitRetaining();

        DataModule other;
        // A second module on the same database file stands for the other workplace.
        other.activate(m_db->path());
        SummaryList otherSummary(other);
        QCOMPARE(otherSummary.fillFromDeviceList(), 3);
        QCOMPARE(firstColumn(other.database, "SELECT ID_SPROT FROM T_SPROTO ORDER BY ID_SPROT"),
                 QStringList({"1", "2", "3"}));
        // The second summary's report rows hold only its own three devices.
        QCOMPARE(otherSummary.reportRows()->rowCount(), 3);
        otherSummary.clear();
        other.database.commitRetaining();
        // After the second summary cleared and committed, the first connection still sees its own
        // three rows.
        QCOMPARE(ownColumn("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"3"});
        other.closeConnection();
    }

    void reportShowsRowsContractorAndPageCount_data()
    {
        QTest::addColumn<int>("deviceCount");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 3 << 1;
        // Thirty devices need a second page; three fit on one.
        QTest::newRow("two pages") << 30 << 2;
    }
    void reportShowsRowsContractorAndPageCount()
    {
        QFETCH(int, deviceCount);
        QFETCH(int, pages);
        m_db->exec(devices(deviceCount));
        activate();
        SummaryList summary(*m_module);
        summary.fillFromDeviceList();
        // exportPdf returns the number of pages it wrote, which is checked against the file
        // itself.
        QCOMPARE(summary.exportPdf(m_pdf, kReportDate), pages);
        QCOMPARE(pdfprobe::pageCount(m_pdf), pages);

        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfprobe::text(m_pdf, page);
            // Title, date, column headings and the contractor block are expected on every page,
            // not only the first.
            const QStringList expected = {"Übersicht Protokolle",
                                          "Datum:",
                                          "01.02.2025",
                                          "Geräte-ID",
                                          "Seriennummer",
                                          "Ort",
                                          "Gerätebezeichnung",
                                          "Gerätetyp",
                                          "Hersteller",
                                          "Prüfdatum",
                                          "nächste Prüfung",
                                          "Prüfer",
                                          "Ergebnis",
                                          "Auftragnehmer:",
                                          "Elektro Schmidt",
                                          "Werkstraße 5",
                                          "54321",
                                          "Düsseldorf",
                                          "Tel.:",
                                          "0211 12345",
                                          "Mail:",
                                          "info@schmidt.de"};
            for (const QString& s : expected)
                QVERIFY2(text.contains(s), qPrintable(QString("page %1 misses %2\n%3").arg(page).arg(s, text)));
            // The \s+ lets the extracted text put any whitespace between the parts, e.g. "Seite: 2
            // von 2" on the last page of the two-page case.
            const QRegularExpression pageOf(QString(R"(Seite:\s+%1\s+von\s+%2)").arg(page).arg(pages));
            QVERIFY2(text.contains(pageOf), qPrintable(pageOf.pattern()));
            // The customer name is stored in T_SPROTO but is not part of the printed layout.
            QVERIFY2(!text.contains("Kundenname"), "the customer is not printed");
        }
        const QString all = pdfprobe::text(m_pdf);
        // The last device's PID, e.g. G-0030 for thirty devices, shows that no row was lost across
        // pages.
        QVERIFY(all.contains(QString("G-%1").arg(deviceCount, 4, 10, QChar('0'))));
        QVERIFY(all.contains("Büro Nord") && all.contains("Wasserkocher") && all.contains("WK 2000"));
        // Date, result and inspector of device 2, the first tested one.
        QVERIFY(all.contains("03.03.2024") && all.contains("n.i.O.") && all.contains("CD"));
        // The PDF's title metadata matches the printed heading.
        QCOMPARE(pdfprobe::info(m_pdf, "Title"), "Übersicht Protokolle");
    }

    // A failed test has no result code; its row and the report say "nicht bestanden", whole,
    // though T_SPROTO keeps ten characters of a result.
    void failedTestInRowsAndReport()
    {
        // Setting POK to NULL on device 2's test leaves that test with no result code.
        m_db->exec(devices(3) + QStringList{"UPDATE T_PDATEN SET POK = NULL WHERE ID = 2"});
        activate();
        SummaryList summary(*m_module);
        summary.fillFromDeviceList();
        const QList<SummaryRow> rows = summaryRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].result, ""); // no test
        QCOMPARE(rows[1].result, "nicht bestanden");
        QCOMPARE(rows[2].result, "bestanden");
        summary.exportPdf(m_pdf, kReportDate);
        // The \s+ allows the two words to be split across lines in the extracted text.
        QVERIFY2(pdfprobe::text(m_pdf).contains(QRegularExpression(R"(nicht\s+bestanden)")),
                 qPrintable(pdfprobe::text(m_pdf)));
    }

    void logoInThePageHeader()
    {
        m_db->exec(devices(3));
        activate();
        DataSet& contractor = m_module->contractor;
        contractor.edit();
        // A 42 × 26 solid blue bitmap is stored as the contractor's logo and posted before the
        // report reads it.
        contractor.field("N_LOGO").setBytes(solidBitmap({42, 26}, Qt::blue));
        contractor.post();
        SummaryList summary(*m_module);
        summary.fillFromDeviceList();
        summary.exportPdf(m_pdf, kReportDate);

        // The frame spans 13..34 × 28..41 mm on the landscape page.
        const QImage page = pdfprobe::pageImage(m_pdf, 1, 100);
        QVERIFY(!page.isNull());
        QCOMPARE(page.width() > page.height(), true);
        // The frame's centre is 23.5 mm across and 34.5 mm down; at 100 dpi that is 23.5 × 100 /
        // 25.4 ≈ 92 and 34.5 × 100 / 25.4 ≈ 135 pixels.
        const QRgb centre = page.pixel(int(23.5 * 100 / 25.4), int(34.5 * 100 / 25.4));
        // Strong blue with little red means the logo, not white paper, covers that point.
        QVERIFY2(qBlue(centre) > 200 && qRed(centre) < 60, qPrintable(QColor(centre).name()));
    }

    void qxtoolWritesTheSummaryAndLeavesNoRows()
    {
        m_db->exec(devices(3));
        QProcess qxtool;
        // The tool's path comes from the QXTOOL environment variable; it is given the database
        // file directly, with no module activated in this test.
        qxtool.start(qEnvironmentVariable("QXTOOL"), {"summary", "--db", m_db->path(), "--pdf", m_pdf});
        // Waits at most 60 seconds for the tool to exit.
        QVERIFY(qxtool.waitForFinished(60000));
        QCOMPARE(qxtool.exitCode(), 0);
        // Standard output reports the device count, the page count and the PDF path.
        QCOMPARE(QString::fromUtf8(qxtool.readAllStandardOutput()).trimmed(), "3 Geräte, 1 Seiten: " + m_pdf);
        QVERIFY(pdfprobe::text(m_pdf).contains("G-0003"));
        // The tool leaves T_SPROTO empty after writing.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});
    }

    void qxtoolRefusesAnUnwritablePdf()
    {
        m_db->exec(devices(3));
        QProcess qxtool;
        qxtool.start(qEnvironmentVariable("QXTOOL"),
                     {"summary", "--db", m_db->path(), "--pdf", m_db->folder() + "/fehlt/x.pdf"});
        QVERIFY(qxtool.waitForFinished(60000));
        // Exit code 2 and a message on standard error mark the unwritable target; no summary rows
        // remain either.
        QCOMPARE(qxtool.exitCode(), 2);
        QVERIFY(QString::fromUtf8(qxtool.readAllStandardError()).contains("kann nicht geschrieben werden"));
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});
    }
};

QX_TEST_MAIN(TestSummaryList)
#include "tst_summarylist.moc"
