// The protocol report as a PDF: the stored test's fields, the rows in position order, page breaks
// that keep the remarks box and the footer clear, the contractor's logo and address.
#include "data/DataModule.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ProtocolSheet.h"
#include "reports/PdfExport.h"
#include "reports/ProtocolReport.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ProtocolTemplate.h"
#include "reports/ui/PrintReport.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "support/ModuleFixture.h"
#include "support/PdfProbe.h"
#include "support/QxTool.h"
#include "support/SolidBitmap.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"

#include "record/TesterRecord.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QScrollArea>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
// The date exportProtocolPdf prints as the report date; the title test finds it in its German
// form, 01.02.2025.
const QDate kReportDate(2025, 2, 1);
// Default locale for every test: initTestCase sets it, and the locale test sets it back after its
// English row.
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

constexpr quint32 bit(int n)
{
    return 1U << n;
}

// The widest texts generation writes into the value cells: capped values with their relation
// sign, and limits of five integer digits.
TesterRecord widestValues()
{
    // Starts from a default record, so only the fields set below differ from one that has nothing
    // set.
    TesterRecord record;
    // Bits 0 and 1 switch on two measurements; value slots 0 to 3 below carry their figures.
    record.set_measurements(bit(0) | bit(1));
    // 99999 is the five-digit figure the locale test expects back as "< 99.999,00 Ohm" in German
    // and "< 99,999.00 Ohm" in English.
    const float values[] = {0.01f, 99999.0f, 25.0f, 99999.0f};
    for (int i = 0; i < 4; ++i)
        record.set_value(i, values[i]);
    record.set_pe_test_current(200.0f);
    record.set_iso_test_voltage(500.0f);
    return record;
}

// Words of a PDF whose centre lies in the rectangle, joined by blanks in reading order.
QString wordsIn(const QList<pdfprobe::Word>& words, const QRectF& mm)
{
    // Only page 1 counts, since the cell rectangles of the locale test lie on the first page.
    QStringList found;
    for (const pdfprobe::Word& w : words) {
        // The word's centre decides, so a word that touches a neighbouring cell's edge is still
        // counted in its own cell.
        if (w.page == 1 && mm.contains(w.mm.center()))
            found << w.text;
    }
    // Single blanks, so a multi-word cell such as "> 20,000 MOhm" compares equal to its expected
    // text after simplified().
    return found.join(u' ');
}

// One protocol row per position: a caption on the first, values with and without trailing blanks.
std::vector<ProtocolRow> protocolRows(int count)
{
    // For count 3: Zeile01 with caption Sichtprüfung and "OK   ", Zeile02 with "0,25", Zeile03
    // with "OK   ", and limits max01..max03. The two-digit numbers keep every name starting with
    // "Zeile" and sorting in position order. The fields follow the order PSTEP, PRMESS, PRMWERT,
    // PRZUSATZ, PRZUSATZ1, PRGWERT.
    std::vector<ProtocolRow> rows;
    for (int pos = 1; pos <= count; ++pos) {
        // Odd positions get "OK" with three trailing blanks and even ones "0,25", so each cell
        // shows both kinds of value.
        rows.push_back({pos == 1 ? "Sichtprüfung" : "", QString("Zeile%1").arg(pos, 2, 10, QChar('0')),
                        pos % 2 ? "OK   " : "0,25", "", "", QString("max%1").arg(pos, 2, 10, QChar('0'))});
    }
    return rows;
}

// The thresholds leave room for anti-aliasing at the edges of the red logo, while white, grey and
// black pixels all fail.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}
}

// ModuleFixture provides m_db, m_module and createDatabase, activate, reactivate and release,
// which the tests call in that order.
class TestProtocolReport : public QObject, private ModuleFixture
{
    Q_OBJECT

    QString m_pdf;

    // The stored test's sheet with the given rows in place of its record's.
    ProtocolSheet sheet(std::vector<ProtocolRow> rows)
    {
        // Test key {1, 1} is the T_PDATEN row 1 that init stores with serial number, order number
        // and comment.
        LoadedProtocolSheet loaded = loadProtocolSheet(m_module->database, TestKey{1, 1}, [] { return QString(); });
        // A sheet that cannot be loaded aborts the run with the refusal text, because no later
        // step could run without it.
        if (!loaded.sheet)
            qFatal("%s", qPrintable(loaded.refusal));
        // The record's generated rows are replaced, so layout tests control exactly how many rows
        // are drawn.
        loaded.sheet->rows = std::move(rows);
        return std::move(*loaded.sheet);
    }
    // Returns the page count exportProtocolPdf reports; the tests compare it with 1, 2 or 3.
    int render(std::vector<ProtocolRow> rows) { return exportProtocolPdf(sheet(std::move(rows)), m_pdf, kReportDate); }

private slots:
    // German decides the decimal comma and the date form that the expected texts use.
    void initTestCase() { QLocale::setDefault(kGerman); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }
    void init()
    {
        // Each test starts from a fresh database, so changes made by one test do not carry into
        // the next.
        createDatabase();
        m_pdf = m_db->folder() + "/protokoll.pdf";
        // One customer, one device type, one tester and two devices. Test 1 gets serial PG-123,
        // order A-77 and the comment Kabel erneuert; test 2 gets none of these. Last comes the
        // contractor whose address fills the footer.
        m_db->exec({
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME, PLZ, ORT, STRASSE)"
            " VALUES (1, 1, '10001', 'Müller GmbH', '12345', 'Köln', 'Hauptstr. 1')",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, SERIENNR, NENNU, NENNI, NENNPWR, ID_SK, ID_NORM,"
            " ID_INTERV) VALUES (2, 'Bohrmaschine', 'BM-500', 'Werkzeug AG', 'SN-4711', 230, 2.5, 550, 0, 0, 2)",
            "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'MM', 'Mustermann')",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
            " VALUES (1, 'G-0001', 1, 1, 1, 2, 1)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
            " VALUES (2, 'G-0002', 2, 1, 2, 2, 1)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER, PSERNR, PAUFTRAGNR, PCOMMENT)"
            " VALUES (1, 1, 1, '2024-03-05', '1', 1, 'PG-123', 'A-77', 'Kabel erneuert')",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
            " VALUES (2, 2, 1, '2024-04-01', '3', 1)",
            "INSERT INTO T_NEHMER (ID_NEHMER, N_NAME, N_STRASSE, N_PLZ, N_ORT, N_TEL, N_MAIL) VALUES (1,"
            " 'Elektro Schmidt', 'Werkstraße 5', '54321', 'Düsseldorf', '0211 12345', 'info@schmidt.de')",
        });
        // Test 1 gets a default record's bytes; tests that need particular measurements replace
        // the rows or store another record.
        storeRecordBytes(*m_db, 1, TesterRecord().toBytes());
    }
    // Gives up the module and database opened by activate and createDatabase.
    void cleanup() { release(); }

    void sheetOffersFieldsUnderTheirReportNames_data()
    {
        QTest::addColumn<QString>("reportName");
        // A null text marks a name the sheet must not offer; the test function then checks
        // offers() alone.
        QTest::addColumn<QString>("text"); // null: not offered
        QTest::newRow("display name") << "Geräte_ID"
                                      << "G-0001";
        // Prüfer resolves to the tester's name, not the customer's NACHNAME 'Müller GmbH' stored
        // in the same column name.
        QTest::newRow("tester, not the customer") << "Prüfer"
                                                  << "Mustermann";
        // NENNI is stored as 2.5 and must come back with the German decimal comma.
        QTest::newRow("number in the locale's form") << "Nennstrom"
                                                     << "2,5";
        QTest::newRow("row field") << "PSTEP"
                                   << "Sichtprüfung";
        // The underlying field name is not offered once the field is listed under another report
        // name.
        QTest::newRow("renamed field under its own name") << "PID" << QString();
        QTest::newRow("unlisted field") << "NACHNAME" << QString();
    }
    void sheetOffersFieldsUnderTheirReportNames()
    {
        QFETCH(QString, reportName);
        QFETCH(QString, text);
        // The module must be active before the sheet can be loaded from its database.
        activate();
        const ProtocolSheetRows rows(sheet(protocolRows(2)));
        // offers() must agree with the expected text being null or not, in both directions.
        QCOMPARE(rows.offers(reportName), !text.isNull());
        if (!text.isNull())
            QCOMPARE(rows.text(0, reportName), text);
    }

    void titleBandAndFooterShowTheStoredTest()
    {
        activate();
        // Three rows fit on one page, so the footer and the remarks share that page.
        QCOMPARE(render(protocolRows(3)), 1);

        const QString text = pdfprobe::text(m_pdf);
        // The texts come from init's rows, the contractor row and kReportDate. On failure the
        // message prints the whole PDF text, so a missing or misplaced field is easy to find.
        const QStringList expected = {"Prüfprotokoll für elektrische Geräte",
                                      "nach DIN VDE 0701-0702",
                                      "Müller GmbH,12345 Köln,Hauptstr. 1",
                                      "A-77",
                                      "G-0001",
                                      "SN-4711",
                                      "Bohrmaschine",
                                      "BM-500",
                                      "SK I",
                                      "230",
                                      "2,5",
                                      "550",
                                      "W/VA",
                                      "VDE 0701-0702",
                                      "PG-123",
                                      "05.03.2024",
                                      "05.03.2025",
                                      "Mustermann",
                                      "bestanden",
                                      "Bemerkungen:",
                                      "Kabel erneuert",
                                      "Auftragnehmer:",
                                      "Elektro Schmidt",
                                      "Werkstraße 5",
                                      "54321 Düsseldorf",
                                      "0211 12345",
                                      "info@schmidt.de",
                                      "01.02.2025",
                                      "Datum",
                                      "Unterschrift"};
        for (const QString& s : expected)
            QVERIFY2(text.contains(s), qPrintable("missing: " + s + "\n" + text));

        // The PDF's document info carries the title and the program name as well as the page text.
        QCOMPARE(pdfprobe::info(m_pdf, "Title"), "Prüfprotokoll für elektrische Geräte");
        QCOMPARE(pdfprobe::info(m_pdf, "Creator"), kProgramName);
    }

    // The heading names the standard the test was made after: the record's, or the newer norm
    // its device type names.
    void headingNamesTheStandardOfTheTest_data()
    {
        // The value is shifted into bits 3-4 of the options, e.g. 2 << 3 == 16 for NEN.
        QTest::addColumn<int>("standard"); // options bits 3-4
        QTest::addColumn<int>("typeNorm"); // T_NORM.ID of the device type
        QTest::addColumn<QString>("heading");
        QTest::newRow("VDE") << 0 << 0 << "nach DIN VDE 0701-0702";
        QTest::newRow("ÖVE") << 1 << 0 << "nach ÖVE E 8701-1";
        QTest::newRow("NEN") << 2 << 0 << "nach NEN 3041";
        // A device type norm of 3 overrides the VDE standard stored in the record.
        QTest::newRow("VDE test, type after DIN EN 50699") << 0 << 3 << "nach DIN EN 50699 (VDE 0702)";
    }
    void headingNamesTheStandardOfTheTest()
    {
        QFETCH(int, standard);
        QFETCH(int, typeNorm);
        QFETCH(QString, heading);
        TesterRecord record;
        // The record is stored before activate so that the loaded sheet sees these options.
        record.set_options(quint32(standard) << 3);
        storeRecordBytes(*m_db, 1, record.toBytes());
        // Device type 2 is the one test 1's device refers to through T_DATEN.ID_DEV.
        m_db->exec({QString("UPDATE T_DEVICE SET ID_NORM = %1 WHERE ID = 2").arg(typeNorm)});
        activate();
        // Loads directly rather than through sheet(), because only the heading is checked and the
        // record's own rows can stay.
        LoadedProtocolSheet loaded = loadProtocolSheet(m_module->database, TestKey{1, 1}, [] { return QString(); });
        QVERIFY(loaded.sheet);
        exportProtocolPdf(*loaded.sheet, m_pdf, kReportDate);
        const QString text = pdfprobe::text(m_pdf);
        QVERIFY2(text.contains(heading), qPrintable(text));
    }

    void rowsInPositionOrderWithTheirTrailingBlanks()
    {
        activate();
        render(protocolRows(4));

        const QList<pdfprobe::Word> words = pdfprobe::words(m_pdf);
        QStringList rows;
        QList<double> okRight;
        QList<double> valueRight;
        // Positions 1 and 3 hold "OK" and positions 2 and 4 hold "0,25", so each list ends up with
        // two right edges.
        for (const pdfprobe::Word& w : words) {
            if (w.text.startsWith("Zeile"))
                rows << w.text;
            if (w.text == "OK")
                okRight << w.mm.right();
            if (w.text == "0,25")
                valueRight << w.mm.right();
        }
        // Rows must appear in position order, not in any other order the data source might return.
        QCOMPARE(rows, QStringList({"Zeile01", "Zeile02", "Zeile03", "Zeile04"}));
        QVERIFY(pdfprobe::text(m_pdf).contains("Sichtprüfung"));
        // "OK   " keeps its three blanks inside the right-aligned cell, about 3 mm.
        QCOMPARE(okRight.size(), 2);
        QCOMPARE(valueRight.size(), 2);
        // Both values sit right-aligned in the same cell. Trimmed blanks would make their right
        // edges coincide, so an "OK" ending more than 2 mm further left shows the blanks were
        // kept.
        QVERIFY2(valueRight[0] - okRight[0] > 2.0, qPrintable(QString("%1 %2").arg(valueRight[0]).arg(okRight[0])));
        // The value cell runs from 90 mm with a width of 20 mm, so its text ends just inside 110
        // mm.
        QVERIFY(valueRight[0] < 110.0 && valueRight[0] > 108.5); // cell ends at 110 mm on the page
    }

    void longProtocolsBreakClearOfRemarksAndFooter_data()
    {
        // The counts sit on either side of each break: 22 and 23 still fit on one page, 24 pushes
        // the last row and the remarks onto page 2, and 61 against 62 marks the step to a third
        // page.
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("remarksPage");
        QTest::newRow("short") << 5 << 1 << 1;
        QTest::newRow("last row above the remarks") << 22 << 1 << 1;
        QTest::newRow("remarks moved down under the last row") << 23 << 1 << 1;
        QTest::newRow("no room: the last row goes along") << 24 << 2 << 2;
        QTest::newRow("first page full") << 28 << 2 << 2;
        QTest::newRow("remarks under the last row of page two") << 61 << 2 << 2;
        QTest::newRow("one row more") << 62 << 3 << 3;
    }
    void longProtocolsBreakClearOfRemarksAndFooter()
    {
        QFETCH(int, rowCount);
        QFETCH(int, pages);
        QFETCH(int, remarksPage);
        activate();
        // Both the count exportProtocolPdf returns and the count in the written file must match.
        QCOMPARE(render(protocolRows(rowCount)), pages);
        QCOMPARE(pdfprobe::pageCount(m_pdf), pages);

        const QList<pdfprobe::Word> words = pdfprobe::words(m_pdf);
        // Key is the page number. Each page's footer starts at its "Auftragnehmer:" label, and
        // lowestRow keeps the bottom of the lowest row on that page.
        QMap<int, double> footerTop;
        QMap<int, double> lowestRow;
        double remarksTop = 0;
        int remarksFoundOn = 0;
        int rows = 0;
        for (const pdfprobe::Word& w : words) {
            if (w.text == "Auftragnehmer:")
                footerTop[w.page] = w.mm.top();
            if (w.text == "Bemerkungen:") {
                remarksTop = w.mm.top();
                remarksFoundOn = w.page;
            }
            if (w.text.startsWith("Zeile")) {
                ++rows;
                // value() gives 0 for a page seen for the first time, so the first row on a page
                // always sets the entry.
                lowestRow[w.page] = std::max(lowestRow.value(w.page), w.mm.bottom());
            }
        }
        // Every generated row must be printed exactly once, with none lost or repeated at a break.
        QCOMPARE(rows, rowCount);
        QCOMPARE(remarksFoundOn, remarksPage);
        // The footer is repeated on every page.
        QCOMPARE(footerTop.size(), pages);
        // No row may reach into the footer on any page.
        for (auto it = lowestRow.cbegin(); it != lowestRow.cend(); ++it)
            QVERIFY2(it.value() < footerTop[it.key()],
                     qPrintable(QString("row reaches footer on page %1").arg(it.key())));
        // The remarks never stand alone: at least one row goes along to their page.
        QVERIFY2(lowestRow.contains(remarksPage), "the remarks stand on a page of their own");
        QVERIFY(lowestRow.value(remarksPage) < remarksTop);
        // 27 mm leaves room for the remarks box below its label before the footer begins.
        QVERIFY(remarksTop + 27 < footerTop[remarksPage]);
        // The comment is printed on the same page as its label.
        QVERIFY(pdfprobe::text(m_pdf, remarksPage).contains("Kabel erneuert"));
    }

    void everyCellShowsItsWholeTextInTheLocalesNumbers_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("cappedValue");
        QTest::addColumn<QString>("ratedCurrent");
        QTest::newRow("German") << kGerman << "> 20,000 MOhm"
                                << "2,5";
        QTest::newRow("English") << kEnglish << "> 20.000 MOhm"
                                 << "2.5";
    }
    void everyCellShowsItsWholeTextInTheLocalesNumbers()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, cappedValue);
        QFETCH(QString, ratedCurrent);
        // Set before activate and generation, because both format numbers in the default locale.
        QLocale::setDefault(locale);
        activate();
        // Generates from a real record, so the cells hold generation's widest texts rather than
        // the test rows.
        const std::vector<ProtocolRow> rows = generateProtocol(widestValues(), {"i.O.", "n.i.O."});
        render(rows);
        // Reset before the first comparison, because a failing QCOMPARE returns early and would
        // leave English in place for later tests.
        QLocale::setDefault(kGerman);

        const QList<pdfprobe::Word> words = pdfprobe::words(m_pdf);
        // The cells of the data band on the page: 10 mm margin, rows from 86 mm, 6 mm apart.
        const QList<QPair<double, double>> cells = {{11, 39}, {50, 40}, {90, 20}, {110, 21}, {131, 23}, {154, 25}};
        QStringList values;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Row n starts 6 mm below row n-1; the 0.5 mm offset keeps the probe rectangle inside
            // the row, e.g. row 2 covers 98.5..104.5 mm.
            const double top = 86 + 6 * double(row) + 0.5;
            const ProtocolRow& r = rows[row];
            const QStringList texts = {r.PSTEP, r.PRMESS, r.PRMWERT, r.PRZUSATZ, r.PRZUSATZ1, r.PRGWERT};
            for (int cell = 0; cell < cells.size(); ++cell) {
                // Trailing blanks are never words, and wordsIn joins words with one blank, so the
                // expected text is simplified the same way.
                const QString expected = texts[cell].simplified();
                const QRectF area(cells[cell].first, top, cells[cell].second, 6);
                // All of a cell's words inside its own rectangle means none was clipped or spilled
                // into a neighbour.
                QCOMPARE(wordsIn(words, area), expected);
                values << expected;
            }
        }
        QVERIFY2(values.contains(cappedValue), qPrintable(values.join(" | ")));
        QVERIFY(values.contains(locale == kGerman ? "< 99.999,00 Ohm" : "< 99,999.00 Ohm"));
        // The rated current is not in any data cell, so it is looked for among all words on the
        // page.
        QVERIFY(
            std::any_of(words.cbegin(), words.cend(), [&](const pdfprobe::Word& w) { return w.text == ratedCurrent; }));
    }

    void remarksBoxIsFramedAndTheResultSitsInTheRightPart()
    {
        activate();
        render(protocolRows(2));
        double serialLeft = 0;
        double resultLeft = 0;
        for (const pdfprobe::Word& w : pdfprobe::words(m_pdf)) {
            if (w.text == "Seriennummer:")
                serialLeft = w.mm.left();
            if (w.text == "Prüfergebnis:")
                resultLeft = w.mm.left();
        }
        // The serial number label stands in the right part of the title band.
        QVERIFY(serialLeft > 120);
        // The result label is left-aligned with the serial number label, within 0.5 mm.
        QVERIFY2(qAbs(resultLeft - serialLeft) < 0.5, qPrintable(QString("%1 %2").arg(resultLeft).arg(serialLeft)));

        // The box spans 9..186 × 229..249 mm on the page: its edges are drawn, its inside is grey.
        const QImage page = pdfprobe::pageImage(m_pdf, 1, 100);
        const auto grey
            = [&](double xMm, double yMm) { return qGray(page.pixel(int(xMm * 100 / 25.4), int(yMm * 100 / 25.4))); };
        // Scans a 2 mm strip in 0.1 mm steps, so a thin edge is found even after rounding to
        // pixels.
        const auto darkestAcross = [&](double xMm, double fromYMm, double toYMm) {
            int darkest = 255;
            for (double y = fromYMm; y <= toYMm; y += 0.1)
                darkest = std::min(darkest, grey(xMm, y));
            return darkest;
        };
        QVERIFY(darkestAcross(150, 228, 230) < 100);           // top edge
        QVERIFY(darkestAcross(150, 248, 250) < 100);           // bottom edge
        // Grey means neither white paper nor a dark edge.
        QVERIFY(grey(150, 240) > 150 && grey(150, 240) < 250); // grey fill
    }

    void previewShowsThePagesWithZoomAndNavigation()
    {
        activate();
        // Sixty-two rows give three pages, as the page-break test's last row shows.
        ReportPreviewWindow preview(protocolTemplate(), std::make_shared<ProtocolSheetRows>(sheet(protocolRows(62))),
                                    m_module->database.path());
        preview.resize(800, 600);
        preview.show();
        QCOMPARE(preview.pageCount(), 3);
        QCOMPARE(preview.pageView->zoom(), 1.0);
        QCOMPARE(preview.currentPage(), 1);
        // Steps through the pages: next goes to 2, last goes to 3, and the label follows in
        // German.
        preview.nextPageAction->trigger();
        QCOMPARE(preview.currentPage(), 2);
        preview.lastPageAction->trigger();
        QCOMPARE(preview.currentPage(), 3);
        QCOMPARE(preview.pageLabel->text(), "Seite 3 von 3");

        const int width = preview.pageView->pageRect(0).width();
        preview.zoomInAction->trigger();
        // Zoom in scales by 1.25, allowing one pixel for rounding.
        QVERIFY(qAbs(preview.pageView->pageRect(0).width() - width * 1.25) <= 1);
        // Zooming keeps the page that was in view rather than jumping back to the first.
        QCOMPARE(preview.currentPage(), 3); // the page in view stays
        preview.fitPageAction->trigger();
        // Fit page makes the whole page height fit inside the scroll area's viewport.
        QVERIFY(preview.pageView->pageRect(0).height() <= preview.scrollArea->viewport()->height());
        preview.actualSizeAction->trigger();
        QCOMPARE(preview.pageView->zoom(), 1.0);

        // The page is drawn: the title frame's top edge runs across it.
        preview.firstPageAction->trigger();
        const QImage page = preview.pageView->grab(preview.pageView->pageRect(0)).toImage();
        // The row 9 mm down the page, converted with the view's logical dpi, e.g. 34 px at 96 dpi.
        const int y = qRound((10 - 1) * preview.pageView->logicalDpiY() / 25.4);
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        // More than half the row is dark only where a horizontal frame edge is drawn across the
        // page.
        QVERIFY2(dark > page.width() / 2, qPrintable(QString::number(dark)));
    }

    // On a screen smaller than a page at 100 % (a laptop's 1366 × 768) the preview fills the screen
    // instead of reaching below it, and "Ganze Seite" shows the whole page.
    void previewFitsASmallScreen()
    {
        activate();
        ReportPreviewWindow preview(protocolTemplate(), std::make_shared<ProtocolSheetRows>(sheet(protocolRows(2))),
                                    m_module->database.path());
        const QRect available = preview.screen()->availableGeometry();
        // Without a screen lower than 1000 px the test would prove nothing, so it fails instead of
        // passing silently.
        QVERIFY2(available.height() < 1000, "the test screen is smaller than a page");
        preview.show();
        // Maximised, the window manager fits it with its frame into the screen.
        QVERIFY(preview.isMaximized());
        // Fit page must still fit within the maximised window's viewport.
        preview.fitPageAction->trigger();
        QVERIFY(preview.pageView->pageRect(0).height() <= preview.scrollArea->viewport()->height());
    }

    void logoIsDrawnIntoItsFrame()
    {
        activate();
        // The contractor data set is edited and posted like a user's change, before the export
        // reads the logo from it.
        DataSet& contractor = m_module->contractor;
        contractor.edit();
        // A 58 × 24 bitmap has nearly the 29 × 12 mm frame's aspect ratio.
        contractor.field("N_LOGO").setBytes(solidBitmap({58, 24}, Qt::red));
        contractor.post();
        render(protocolRows(2));

        // The frame spans 13..42 × 12..24 mm on the page; at 100 dpi one mm is 3.94 px.
        const QImage page = pdfprobe::pageImage(m_pdf, 1, 100);
        QVERIFY(!page.isNull());
        const auto at
            = [&](double xMm, double yMm) { return page.pixel(int(xMm * 100 / 25.4), int(yMm * 100 / 25.4)); };
        // The frame's centre and a point 1 mm inside its top-left corner must be red, so the logo
        // fills the frame.
        QVERIFY(isRed(at(27.5, 18)));
        QVERIFY(isRed(at(14, 13)));
        // 44 mm lies 2 mm right of the frame, where nothing red may be drawn.
        QVERIFY(!isRed(at(44, 18)));
    }

    void unreadableLogoIsLeftOut()
    {
        activate();
        DataSet& contractor = m_module->contractor;
        contractor.edit();
        // Bytes that are no image: the export still produces its page with the rows and leaves the
        // logo out.
        contractor.field("N_LOGO").setBytes("kein Bild");
        contractor.post();
        QCOMPARE(render(protocolRows(2)), 1);
        QVERIFY(pdfprobe::text(m_pdf).contains("Zeile02"));
    }

    void unwritableFileIsReported()
    {
        activate();
        // The folder "fehlt" is not created, so the file cannot be written and the export must
        // throw.
        m_pdf = m_db->folder() + "/fehlt/protokoll.pdf";
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, render(protocolRows(2)));
    }

    void qxtoolWritesTheStoredTestsProtocol()
    {
        // A test of device 1 with index 2 and order A-9, whose record matches the one the command
        // line asks for below.
        storeTests(*m_db, {{3, 1, 2, testerRecord("G-0001", "Bohrmaschine", "Müller GmbH", "MM").toBytes(), "A-9"}});
        // Runs the command-line tool against the same database file.
        const QxToolRun run
            = QxToolRun::run({"protocol", "--db", m_db->path(), "--pid", "1", "--test", "2", "--pdf", m_pdf});
        QCOMPARE(run.exitCode, 0);
        const QString text = pdfprobe::text(m_pdf);
        QVERIFY2(text.contains("Prüfprotokoll für elektrische Geräte") && text.contains("A-9")
                     && text.contains("Schutzleiterwiderstand"),
                 qPrintable(text));
        // The protocol is generated from the stored record, so none of protocolRows' rows appear.
        QVERIFY(!text.contains("Zeile"));
        // Writing the protocol leaves T_PROTOKOLL empty.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
    }

    void printsOnAPrinter()
    {
        activate();
        // The printer writes a PDF file, so the printed layout can be measured like the export.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        // printReport returns the number of pages printed.
        QCOMPARE(printReport(protocolTemplate(), ProtocolSheetRows(sheet(protocolRows(2))), printer), 1);

        // Placed from the paper's corner like the PDF export: the row cell ends at 110 mm.
        for (const pdfprobe::Word& w : pdfprobe::words(m_pdf)) {
            if (w.text == "0,25")
                QVERIFY(w.mm.right() < 110.0 && w.mm.right() > 108.5);
        }
        QVERIFY(pdfprobe::text(m_pdf).contains("Prüfprotokoll für elektrische Geräte"));
    }
};

QX_TEST_MAIN(TestProtocolReport)
#include "tst_protocolreport.moc"
