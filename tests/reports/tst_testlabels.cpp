// Test labels: what a label says comes from the device list; on the PDF every QR code reads back
// to its device ID through a scanner's decoder, at its label's nominal place on the paper.
#include "reports/TestLabel.h"
#include "support/ModuleFixture.h"
#include "support/PdfProbe.h"
#include "support/QxTool.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Resolution at which PDF pages are rendered, and the scale that toMm and toPixels use: at 300 dpi
// one millimetre is about 11.81 pixels.
constexpr int kDpi = 300;

// Device 1 has an umlaut ID and passed, device 2 failed, device 3 was never tested; the rest
// passed, so a sheet fills beyond one page.
QStringList devices(int count)
{
    // One customer, one device type with ID 2, inspector 1 with the short name "AB" and one
    // contractor; every T_DATEN row added below points to customer 1 and device type 2.
    QStringList statements = {
        "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 1, '10001', 'Kundenname')",
        "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, SERIENNR, ID_SK, ID_NORM, ID_INTERV)"
        " VALUES (2, 'Wasserkocher', 'WK 2000', 'Küchen AG', 'S-99', 0, 0, 2)",
        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'AB', 'Abel')",
        "INSERT INTO T_NEHMER (ID_NEHMER, N_NAME) VALUES (1, 'Elektro Schmidt')",
    };
    for (int id = 1; id <= count; ++id) {
        // Device 1 gets the umlaut ID; every other ID is "G-" plus the number padded with zeros to
        // four digits, so 26 becomes "G-0026". labelledIds must build the same IDs.
        const QString pid = id == 1 ? QStringLiteral("Süß-03") : QString("G-%1").arg(id, 4, 10, QChar('0'));
        // Device 3 gets ID_DAT NULL and no T_PDATEN row. For a tested device, ID_DAT, the test's
        // ID and the device number are all the same value.
        const bool tested = id != 3;
        statements << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV)"
                              " VALUES (%1, '%2', %1, 1, %3, 2)")
                          .arg(id)
                          .arg(pid, tested ? QString::number(id) : "NULL");
        // Every test is dated 2024-03-05 by inspector 1; POK is empty for device 2, which marks it
        // as failed, and '1' for the others.
        if (tested)
            statements << QString("INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
                                  " VALUES (%1, %1, 1, '2024-03-05', '%2', 1)")
                              .arg(id)
                              .arg(id == 2 ? "" : "1");
    }
    return statements;
}

// The IDs expected on labels, in device order, with device 3 left out because it has no test. For
// a count of 4 this gives "Süß-03", "G-0002", "G-0004".
QStringList labelledIds(int count)
{
    QStringList ids;
    for (int id = 1; id <= count; ++id)
        if (id != 3)
            ids << (id == 1 ? QStringLiteral("Süß-03") : QString("G-%1").arg(id, 4, 10, QChar('0')));
    return ids;
}

// zbarimg with --raw and -q prints only the decoded text, one line per code it finds. If an image
// holds two codes, the lines never equal a single ID, so each check also proves that only one code
// is in the box.
QString decodeQrCodes(const QImage& image, const QString& folder)
{
    const QString file = folder + "/label.png";
    // The same label.png is overwritten for every label, so a later decode never sees an earlier
    // image.
    image.save(file);
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", file});
    zbar.waitForFinished();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

/// The bounding box of the dark pixels of image within area, in pixels.
QRect darkBox(const QImage& image, const QRect& area)
{
    // Clipping the area to the image means pixel() is never called outside it; an area that lies
    // entirely off the image returns a null box.
    const QRect onImage = area & image.rect();
    QRect box;
    for (int y = onImage.top(); y <= onImage.bottom(); ++y)
        for (int x = onImage.left(); x <= onImage.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

double toMm(double pixels)
{
    // For example, 300 pixels give 25.4 mm.
    return pixels * 25.4 / kDpi;
}

int toPixels(double mm)
{
    // For example, 27 mm gives 27 × 300 / 25.4 = 318.9, which rounds to 319 pixels.
    return qRound(mm * kDpi / 25.4);
}
}

class TestTestLabels : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    // The fixture is released after every test so that the next createDatabase starts from a fresh
    // database.
    void cleanup() { release(); }

    void labelsOfDeviceList()
    {
        createDatabase(devices(4));
        activate();
        // Device 3 has no test, so it gets no label; the order of the labels follows the device
        // numbers.
        const QList<TestLabel> all = testLabelsOfDeviceList(*m_module);
        QStringList ids;
        for (const TestLabel& label : all)
            ids << label.deviceId;
        QCOMPARE(ids, labelledIds(4));
        // all[0] is device 1, "Süß-03", which passed on 05.03.2024; its next test is due in
        // 03/2025.
        const TestLabel& passed = all[0];
        QCOMPARE(passed.testedLine(), QString("Geprüft: 05.03.2024"));
        QCOMPARE(passed.nextLine(), QString("Nächste Prüfung: 03/2025"));
        QCOMPARE(passed.inspector, QString("AB"));
        QCOMPARE(passed.contractor, QString("Elektro Schmidt"));

        // The second argument selects one device by number. For device 2, which failed, the
        // warning takes the place of the next-test line.
        const QList<TestLabel> failed = testLabelsOfDeviceList(*m_module, 2);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0].nextLine(), QString("NICHT BESTANDEN – nicht benutzen"));
        QVERIFY(testLabelsOfDeviceList(*m_module, 3).isEmpty());
    }

    // One device's label reads the database as it is now: the list, opened before another
    // program stored a newer test, still shows the old one.
    void labelOfOneDeviceAsStoredNow()
    {
        createDatabase(devices(4));
        activate();
        // This reads through m_module before the database is changed behind its back.
        QCOMPARE(testLabelsOfDeviceList(*m_module, 2).value(0).testedLine(), "Geprüft: 05.03.2024");
        // A second test for device 2 is written directly through m_db, not through m_module, as
        // another program would write it; T_DATEN is then pointed at the new test.
        m_db->exec({"INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
                    " VALUES (10, 2, 2, '2025-06-01', '1', 1)",
                    "UPDATE T_DATEN SET ID_DAT = 10 WHERE ID = 2"});
        // testLabelsOfDevice sees the new test from 01.06.2025, so the next test is due in
        // 06/2026.
        const QList<TestLabel> labels = testLabelsOfDevice(*m_module, 2);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].testedLine(), "Geprüft: 01.06.2025");
        QCOMPARE(labels[0].nextLine(), "Nächste Prüfung: 06/2026");
        QVERIFY(testLabelsOfDevice(*m_module, 3).isEmpty()); // never tested
        // An unknown device number also yields no label, not an error.
        QVERIFY(testLabelsOfDevice(*m_module, 99).isEmpty());
    }

    // Columns: the qxtool layout name, the number of devices, the label size in mm, the grid of
    // labels per page, and the top-left corner of the first label in mm. A4: 26 devices minus the
    // untested one give 25 labels, and 3 × 8 = 24 fit on a page, so there are two pages. Roll: 3
    // devices give 2 labels at one per page.
    void sheetReadsBack_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("devices");
        QTest::addColumn<QSizeF>("labelMm");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPointF>("originMm");
        QTest::newRow("A4 sheet over two pages") << "a4" << 26 << QSizeF(70, 37) << 3 << 8 << QPointF(0, 0.5);
        QTest::newRow("roll") << "rolle" << 3 << QSizeF(62, 29) << 1 << 1 << QPointF(0, 0);
    }
    void sheetReadsBack()
    {
        QFETCH(QString, layout);
        QFETCH(int, devices);
        QFETCH(QSizeF, labelMm);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QPointF, originMm);
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            QSKIP("zbarimg is not installed (tools/install-packages installs it)");
        // The leading :: is needed because the fetched int named devices hides the helper
        // function.
        createDatabase(::devices(devices));
        QTemporaryDir folder;
        const QString pdf = folder.filePath("Etiketten.pdf");
        // The PDF is made by the qxtool command line; on a non-zero exit, its error output is the
        // failure message.
        const QxToolRun run = QxToolRun::run({"labels", "--db", m_db->path(), "--out", pdf, "--layout", layout});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QStringList ids = labelledIds(devices);
        const int perPage = columns * rows;
        // Rounding-up division: (25 + 24 − 1) / 24 = 2 pages for A4.
        QCOMPARE(pdfprobe::pageCount(pdf), int((ids.size() + perPage - 1) / perPage));
        // A narrow label breaks the warning into two lines.
        const QString text = pdfprobe::text(pdf).simplified();
        QVERIFY(text.contains("Geprüft: 05.03.2024"));
        QVERIFY(text.contains("Nächste Prüfung: 03/2025"));
        QVERIFY(text.contains("NICHT BESTANDEN – nicht benutzen"));
        const QList<pdfprobe::Word> words = pdfprobe::words(pdf);

        QImage page;
        for (int i = 0; i < ids.size(); ++i) {
            // Page numbers start at 1. Each page is rendered once, when its first label comes up,
            // and converted to grey for zbarimg and darkBox.
            const int number = i / perPage + 1;
            if (i % perPage == 0)
                page = pdfprobe::pageImage(pdf, number, kDpi).convertToFormat(QImage::Format_Grayscale8);
            // Column is i % columns and row is (i % perPage) / columns. For example, A4 with i = 4
            // gives column 1 and row 1, so the corner is (70, 37 + 0.5) mm.
            const QPointF corner
                = originMm + QPointF(i % columns * labelMm.width(), i % perPage / columns * labelMm.height());
            const QRectF box(corner, labelMm);
            // Each label on its own, so a code is found only inside its label's nominal box.
            const QRect boxPixels(toPixels(box.left()), toPixels(box.top()), toPixels(box.width()),
                                  toPixels(box.height()));
            QCOMPARE(decodeQrCodes(page.copy(boxPixels), folder.path()), ids[i]);

            // The code sits left in the label, centred in its height, quiet zone inside the label.
            const QRect code = darkBox(page, {boxPixels.topLeft(), QSize(toPixels(27), boxPixels.height())});
            // The code's centre must lie within 0.5 mm of the point 14 mm from the label's left
            // edge; the next check applies the same tolerance to the label's vertical centre.
            QVERIFY2(qAbs(toMm(code.center().x()) - (box.left() + 14)) <= 0.5, qPrintable(ids[i]));
            QVERIFY2(qAbs(toMm(code.center().y()) - box.center().y()) <= 0.5, qPrintable(ids[i]));
            // Each side of the code must be at least 15 mm.
            QVERIFY2(toMm(code.width()) >= 15 && toMm(code.height()) >= 15, qPrintable(ids[i]));
            // At least 2 mm must lie between the code and the label's left edge, and between the
            // code and its bottom edge.
            QVERIFY2(toMm(code.left()) - box.left() >= 2 && box.bottom() - toMm(code.bottom()) >= 2,
                     qPrintable(ids[i]));

            // The device ID must appear as a word on the same page, and its position in
            // millimetres must fall inside this label's nominal box.
            const auto word = std::find_if(words.begin(), words.end(), [&](const pdfprobe::Word& w) {
                return w.page == number && w.text == ids[i];
            });
            QVERIFY2(word != words.end(), qPrintable(ids[i]));
            QVERIFY2(box.contains(word->mm), qPrintable(ids[i]));
        }
    }

    // An unknown layout exits with 1 and the usage text; a --pid for an untested or unknown device
    // exits with 2.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown layout") << QStringList{"--layout", "a5"} << 1 << "Aufruf: qxtool labels";
        QTest::newRow("device never tested") << QStringList{"--pid", "3"} << 2 << "kein geprüftes Gerät";
        QTest::newRow("no such device") << QStringList{"--pid", "99"} << 2 << "kein geprüftes Gerät";
    }
    void refusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        createDatabase(devices(3));
        QTemporaryDir folder;
        const QString pdf = folder.filePath("Etiketten.pdf");
        // The per-row options are appended after the common arguments.
        const QxToolRun run = QxToolRun::run(QStringList{"labels", "--db", m_db->path(), "--out", pdf} + options);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refusal must leave no PDF behind.
        QVERIFY(!QFile::exists(pdf));
    }
};

QX_TEST_MAIN(TestTestLabels)
#include "tst_testlabels.moc"
