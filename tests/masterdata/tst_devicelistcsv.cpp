// The device list as a CSV table, read back by Python's csv module: headers, umlauts, fields
// that need quotes, empty dates, the filter in force, and a target that cannot be written.
#include "masterdata/DeviceListCsv.h"
#include "masterdata/DeviceListFilter.h"
#include "support/CsvReadBack.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/QxTool.h"
#include "support/ScratchMount.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Seventeen column titles (5 + 5 + 5 + 2). The first row read back must equal them in this order,
// and their count is the width every row, header included, must have.
const QStringList kHeaders = {"Geräte-ID", "Kundennummer", "Kunde",     "Seriennummer",    "Gerätebezeichnung",
                              "Gerätetyp", "Hersteller",   "Prüfdatum", "nächste Prüfung", "Ergebnis",
                              "SK",        "Norm",         "Ort",       "Gebäude",         "Raum",
                              "Etage",     "Intervall"};
// These updates are applied on top of deviceRows. Device 2 gets a description containing the
// separator and a type containing double quotes, and location 3 gets a room with a line feed
// joined into it, so the writer has to quote and escape these fields.
const QStringList kTricky = {
    "UPDATE T_DEVICE SET GERAETEBEZ = 'Bohrmaschine; 230 V', TYP = 'BM \"Profi\"' WHERE ID = 2",
    "UPDATE T_ORT SET RAUM = 'Küche' || ASCII_CHAR(10) || 'hinten' WHERE ID = 3",
};

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of failing the test here.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

// m_out is one temporary folder for the whole test object; tests reuse file names in it, so a
// later write replaces an earlier file.
class TestDeviceListCsv : public QObject, private ModuleFixture
{
    Q_OBJECT

    QTemporaryDir m_out;

private slots:
    // The database is rebuilt for every test function, and activate must follow createDatabase so
    // the module opens the fresh data.
    void init()
    {
        createDatabase(deviceRows() + kTricky);
        activate();
    }
    void cleanup() { release(); }

    void readsBackAsShown()
    {
        const QString path = m_out.filePath("liste.csv");
        writeDeviceListCsv(m_module->deviceList, QLocale(QLocale::German), path);
        // The raw bytes are checked before any parsing because the Python reader hides the exact
        // leading bytes and the separator; the semicolon after the first header shows that the
        // German locale writes ';' between fields.
        QVERIFY(bytesOf(path).startsWith("\xEF\xBB\xBF"
                                         "Ger\xC3\xA4te-ID;"));

        // The file is parsed by a reader independent of the writer. Quoting, doubled quotes and
        // embedded line breaks only pass if the output is valid CSV.
        const QList<QStringList> rows = readCsvWithPython(path);
        // The header row plus the six devices in the list.
        QCOMPARE(rows.size(), 1 + 6);
        QCOMPARE(rows[0], kHeaders);
        const QStringList drill = rows[1]; // "815"
        // The quoted semicolon and the doubled quotes come back as plain text. The dates are in
        // German notation, and the serial number and manufacturer that are not set arrive as empty
        // cells, not missing ones.
        QCOMPARE(drill.mid(0, 10),
                 (QStringList{"815", "10001", "Bäckerei", "", "Bohrmaschine; 230 V", "BM \"Profi\"", "", "10.01.2024",
                              "10.04.2024", "bestanden"}));
        // Column 14 is "Raum": the line feed stays inside its quoted field instead of starting a
        // new row.
        QCOMPARE(drill[14], "Küche\nhinten");
        const QStringList untested = rows[4]; // "O'Brien": no test, no type, no location
        QCOMPARE(untested[0], "O'Brien");
        QCOMPARE(untested[7], "");
        QCOMPARE(untested[8], "");
        // Empty fields must still be written out, so no row, the header included, is shorter than
        // the header.
        for (const QStringList& row : rows)
            QCOMPARE(row.size(), kHeaders.size());
    }

    // A text a spreadsheet would run as a formula arrives as text; numbers stay numbers.
    void formulaCellsArriveAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cell");
        // "name" is stored as the device description and "cell" is what must be read back. A
        // leading '=', '+', '@', tab or carriage return gets an apostrophe in front. A '-' gets
        // one only when what follows is not a number: "-2+3" is prefixed, while "-123" and "-1,5"
        // (German decimal) stay as they are.
        QTest::newRow("sum") << "=1+1"
                             << "'=1+1";
        QTest::newRow("link") << "=HYPERLINK(\"http://x.de\";\"i\")"
                              << "'=HYPERLINK(\"http://x.de\";\"i\")";
        QTest::newRow("plus") << "+49 30 1234"
                              << "'+49 30 1234";
        QTest::newRow("minus formula") << "-2+3"
                                       << "'-2+3";
        QTest::newRow("at") << "@SUMME(A1)"
                            << "'@SUMME(A1)";
        QTest::newRow("tab") << "\t=1+1"
                             << "'\t=1+1";
        QTest::newRow("carriage return") << "\r=1+1"
                                         << "'\r=1+1";
        QTest::newRow("negative number") << "-123"
                                         << "-123";
        QTest::newRow("negative decimal") << "-1,5"
                                          << "-1,5";
        // A '=' that is not at the start of the text leaves the cell unchanged.
        QTest::newRow("plain text") << "Bohrmaschine = 230 V"
                                    << "Bohrmaschine = 230 V";
    }
    void formulaCellsArriveAsText()
    {
        QFETCH(QString, name);
        QFETCH(QString, cell);
        // Replaces the database set up by init with one that has only this description update, and
        // activates again so the list shows it.
        createDatabase(deviceRows() << QString("UPDATE T_DEVICE SET GERAETEBEZ = '%1' WHERE ID = 2").arg(name));
        activate();
        const QString path = m_out.filePath("formeln.csv");
        writeDeviceListCsv(m_module->deviceList, QLocale(QLocale::German), path);
        const QList<QStringList> rows = readCsvWithPython(path);
        QCOMPARE(rows.size(), 1 + 6);
        // Confirms row 1 is still device 815, so column 4 really is the updated description.
        QCOMPARE(rows[1][0], "815");
        QCOMPARE(rows[1][4], cell);
    }

    void followsTheFilter()
    {
        DeviceListFilter filter;
        FilterCondition customer;
        customer.kind = FilterCondition::Kind::Value;
        customer.value = "20002";
        // Column 1 is the customer number. The cursor is moved to the last row first, so the check
        // below shows that exporting does not move it.
        filter.setCondition(1, customer);
        filter.applyTo(m_module->deviceList);
        m_module->deviceList.last();
        const int current = m_module->deviceList.recNo();

        const QString path = m_out.filePath("gefiltert.csv");
        writeDeviceListCsv(m_module->deviceList, QLocale(), path);
        const QList<QStringList> rows = readCsvWithPython(path);
        // Customer 20002 has three devices.
        QCOMPARE(rows.size(), 1 + 3);
        for (const QStringList& row : rows.mid(1))
            QCOMPARE(row[1], "20002");
        QCOMPARE(m_module->deviceList.recNo(), current);
    }

    // A file that cannot be written leaves nothing behind; on a full disk the earlier table stays
    // whole.
    void failedWriteLeavesNothingHalf()
    {
        // The target lies in a folder that does not exist: the write must throw and must not
        // create the file.
        const QString missingFolder = m_out.filePath("fehlt/liste.csv");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 writeDeviceListCsv(m_module->deviceList, QLocale(), missingFolder));
        QVERIFY(!QFile::exists(missingFolder));

        ScratchMount disk;
        // Without a small mount that can be filled, the full-disk half is skipped and reports the
        // reason.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        const QString earlier = disk.filePath("liste.csv");
        writeDeviceListCsv(m_module->deviceList, QLocale(), earlier);
        const QByteArray before = bytesOf(earlier);
        // After the disk is filled, a second write to the same path must throw and leave the
        // earlier bytes unchanged. filter() matches substrings, so any leftover file whose name
        // contains "liste.csv" would show up in the list.
        QVERIFY(disk.fill());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeDeviceListCsv(m_module->deviceList, QLocale(), earlier));
        QCOMPARE(bytesOf(earlier), before);
        QCOMPARE(disk.entries().filter("liste.csv"), QStringList{"liste.csv"}); // no temporary file left
    }

    void qxtoolWritesTheSameTable()
    {
        // The module's connection is closed before the external tool opens the same database file,
        // and reopened afterwards to build the expected text.
        m_module->closeConnection();
        const QxToolRun run = QxToolRun::run({"devices", "--db", m_db->path(), "--csv"});
        QCOMPARE(run.exitCode, 0);
        activate();
        // The tool's output must equal, byte for byte, the same leading bytes followed by the
        // in-memory table in UTF-8, using the default locale.
        QCOMPARE(run.outBytes, "\xEF\xBB\xBF" + deviceListCsv(m_module->deviceList, QLocale()).toUtf8());
    }
};

QX_TEST_MAIN(TestDeviceListCsv)
#include "tst_devicelistcsv.moc"
