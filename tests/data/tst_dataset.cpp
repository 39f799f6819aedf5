// DataSet behaviour on real database files: navigation, locate, editing, conversions, filters.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "support/ModuleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "text/Cp1252.h"

#include <QElapsedTimer>

#include <memory>

// Each test function starts from createDatabase, the rows below and an activation, and ends with
// release. The customers are chosen for lookups: KUNDENNR '00123' and '123' differ only by leading
// zeros, 'abc' and 'abd' by one letter, and IDs 3 and 4 share the surname Klein. The locations
// data set also holds location 1 from the created database, so it has three rows.
class TestDataSet : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The rows go in through
    // m_db, a separate connection, so they must be written before activate for the module's data
    // sets to read them.
    void init()
    {
        createDatabase();
        m_db->exec({
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 1, '00123', 'Nullen')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (2, 2, '123', 'Müller')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (3, 3, 'abc', 'Klein')",
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (4, 4, 'abd', 'Klein')",
            "INSERT INTO T_ORT (ID, ORT) VALUES (2, 'Halle 2')",
            "INSERT INTO T_ORT (ID, ORT) VALUES (3, 'Halle 3')",
        });
        activate();
    }
    void cleanup() { release(); }

    // bof holds on the first row. eof turns true only after a next past the last row, and the
    // cursor stays on ID 3. recNo is zero-based, so the last of three rows is 2.
    void navigation()
    {
        DataSet& ds = m_module->locations; // rows 1, 2, 3 by ID
        QCOMPARE(ds.field("ID").asInteger(), 1);
        QVERIFY(ds.bof());
        ds.next();
        ds.next();
        QCOMPARE(ds.field("ORT").asText(), "Halle 3");
        QVERIFY(!ds.eof());
        ds.next();
        QVERIFY(ds.eof());
        QCOMPARE(ds.field("ID").asInteger(), 3);
        ds.prior();
        QCOMPARE(ds.field("ID").asInteger(), 2);
        ds.last();
        QCOMPARE(ds.recNo(), 2);
        ds.first();
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(ds.recordCount(), 3);
    }

    // The cases show that locate compares whole values exactly, text by its characters and case,
    // and integers also when given as text. It takes the first of equal rows: Klein matches IDs 3
    // and 4 and gives 3.
    void locate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expectedId"); // 0: not found
        QTest::newRow("leading zeros are part of the text") << "KUNDENNR" << QVariant("123") << 2;
        QTest::newRow("other text") << "KUNDENNR" << QVariant("00123") << 1;
        QTest::newRow("case-sensitive") << "KUNDENNR" << QVariant("ABC") << 0;
        QTest::newRow("whole value only") << "KUNDENNR" << QVariant("12") << 0;
        QTest::newRow("first of equal rows") << "NACHNAME" << QVariant("Klein") << 3;
        QTest::newRow("umlaut") << "NACHNAME" << QVariant("Müller") << 2;
        QTest::newRow("integer field") << "ID_KUNDE" << QVariant(4) << 4;
        QTest::newRow("integer field by text") << "ID_KUNDE" << QVariant("3") << 3;
    }
    void locate()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, expectedId);
        DataSet& ds = m_module->customers;
        // Starting from the last row makes a failed locate visible, because the cursor must stay
        // at recNo 3 instead of moving.
        ds.last();
        const int before = ds.recNo();
        QCOMPARE(ds.locate(field, value), expectedId != 0);
        if (expectedId)
            QCOMPARE(ds.field("ID").asInteger(), expectedId);
        else
            QCOMPARE(ds.recNo(), before);
    }

    // The locate index must give the answer a walk from the first row would give, also after
    // the rows changed under it.
    void locateFollowsChanges()
    {
        DataSet& ds = m_module->customers;
        // Renaming ID 3 to Groß must make the next Klein lookup answer 4 and Groß answer 3.
        QVERIFY(ds.locate("NACHNAME", "Klein"));
        ds.edit();
        ds.field("NACHNAME").setText("Groß");
        ds.post();
        QVERIFY(ds.locate("NACHNAME", "Klein"));
        QCOMPARE(ds.field("ID").asInteger(), 4);
        QVERIFY(ds.locate("NACHNAME", "Groß"));
        QCOMPARE(ds.field("ID").asInteger(), 3);

        ds.append();
        ds.field("ID").setInteger(5);
        ds.field("ID_KUNDE").setInteger(5);
        ds.field("NACHNAME").setText("Klein");
        ds.post();
        // The appended ID 5 is also Klein, yet ID 4 comes first in row order, so the answer stays
        // 4.
        QVERIFY(ds.locate("ID", 5));
        QVERIFY(ds.locate("NACHNAME", "Klein"));
        QCOMPARE(ds.field("ID").asInteger(), 4);

        QVERIFY(ds.locate("ID", 4));
        ds.remove();
        // With ID 4 removed, the only Klein left is row 5, and ID 4 can no longer be found.
        QVERIFY(ds.locate("NACHNAME", "Klein"));
        QCOMPARE(ds.field("ID").asInteger(), 5);
        QVERIFY(!ds.locate("ID", 4));
    }

    // Lookups over several fields and for the last row holding a key, as a walk would answer them.
    void findRowBySeveralFieldsFirstOrLast()
    {
        DataSet& ds = m_module->customers;
        // findRow answers a row index, negative on a miss, and valueAt reads that row without
        // moving the cursor. idOf turns a miss into 0.
        const auto idOf = [&ds](int row) { return row < 0 ? 0 : ds.valueAt(row, ds.layout().indexOf("ID")).toInt(); };
        const auto last = LocateIndex::Match::Last;
        // The Klein rows are IDs 3 and 4, so Match::Last gives 4.
        QCOMPARE(idOf(ds.findRow({"NACHNAME"}, {"Klein"}, last)), 4);
        QCOMPARE(idOf(ds.findRow({"NACHNAME", "KUNDENNR"}, {"Klein", "abc"}, last)), 3);
        QCOMPARE(idOf(ds.findRow({"NACHNAME", "KUNDENNR"}, {"Klein", "abd"})), 4);
        QCOMPARE(idOf(ds.findRow({"NACHNAME", "KUNDENNR"}, {"Klein", "123"})), 0);
        QCOMPARE(idOf(ds.findRow({"KUNDENNR", "NACHNAME"}, {"123", "Müller"})), 2);
        QCOMPARE(ds.recNo(), 0); // looking up does not move

        QVERIFY(ds.locate("ID", 4));
        ds.edit();
        ds.field("NACHNAME").setText("Groß");
        ds.post();
        QCOMPARE(idOf(ds.findRow({"NACHNAME"}, {"Klein"}, last)), 3);
        ds.append();
        ds.field("ID").setInteger(5);
        ds.field("ID_KUNDE").setInteger(5);
        ds.field("KUNDENNR").setText("abc");
        ds.field("NACHNAME").setText("Klein");
        ds.post();
        QCOMPARE(idOf(ds.findRow({"NACHNAME"}, {"Klein"}, last)), 5);
        // Klein and abc now match IDs 3 and 5. The default gives the first of them, and
        // Match::Last gives the appended one.
        QCOMPARE(idOf(ds.findRow({"NACHNAME", "KUNDENNR"}, {"Klein", "abc"})), 3);
        QCOMPARE(idOf(ds.findRow({"NACHNAME", "KUNDENNR"}, {"Klein", "abc"}, last)), 5);
    }

    void appendPostCancelDelete()
    {
        DataSet& ds = m_module->locations;
        ds.append();
        // Cancel drops the appended row, so the count stays at three.
        QCOMPARE(ds.state(), DataSet::State::Insert);
        ds.field("ID").setInteger(9);
        ds.cancel();
        QCOMPARE(ds.recordCount(), 3);

        ds.append();
        ds.field("ID").setInteger(9);
        ds.field("ORT").setText("Keller");
        ds.post();
        // After post the row holds only what was set. refresh reads it back with the columns the
        // database filled.
        QVERIFY(m_module->locations.field("USRNAME").isNull()); // not re-read after post
        ds.refresh();
        QVERIFY(ds.locate("ID", 9));
        QCOMPARE(ds.field("ORT").asText(), "Keller");
        QCOMPARE(ds.field("USRNAME").asText().trimmed(), "SYSDBA"); // filled by the database

        ds.edit();
        ds.field("ORT").setText("Dachboden");
        ds.cancel();
        QCOMPARE(ds.field("ORT").asText(), "Keller");

        ds.remove();
        // After refresh, ID 9 is gone and the three starting rows remain.
        ds.refresh();
        QVERIFY(!ds.locate("ID", 9));
        QCOMPARE(ds.recordCount(), 3);
    }

    // The contractor table starts empty. With no current row, edit opens an insert, and post
    // writes it like an appended row.
    void editOnEmptySetStartsNewRow()
    {
        DataSet& ds = m_module->contractor;
        QVERIFY(ds.isEmpty());
        ds.edit();
        QCOMPARE(ds.state(), DataSet::State::Insert);
        ds.field("ID_NEHMER").setInteger(1);
        ds.field("N_NAME").setText("Elektro Süd");
        ds.post();
        ds.refresh();
        QCOMPARE(ds.field("N_NAME").asText(), "Elektro Süd");
    }

    void nullAndWidth()
    {
        DataSet& ds = m_module->locations;
        QVERIFY(ds.locate("ID", 1)); // the default location: every column but ID null
        // A null text reads as an empty QString and a null timestamp as an invalid QDateTime, so
        // only isNull tells null from empty.
        QCOMPARE(ds.field("ORT").asText(), QString());
        QVERIFY(ds.field("ORT").isNull());
        QCOMPARE(ds.field("LOGINTIME").asDateTime(), QDateTime());
        QCOMPARE(m_module->customers.field("ID_KUNDE").asInteger(), 1);

        DataSet& customers = m_module->customers;
        customers.edit();
        // setText cuts to the column width at once, before any post: ten characters leave 01234.
        // TEL keeps sixteen of its twenty nines once read back.
        customers.field("PLZ").setText("0123456789"); // five wide
        customers.field("TEL").setText(QString(20, u'9'));
        QCOMPARE(customers.field("PLZ").asText(), "01234");
        customers.post();
        customers.refresh();
        QCOMPARE(customers.field("TEL").asText(), QString(16, u'9'));
    }

    void dateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        // Dates are read as day.month.year, with single digits padded by blanks or not. The text
        // is refused when the day or month is out of range, when the month lacks that day (31
        // February, though 29 February 2016 is a leap day), in slash form, or when it is a word.
        QTest::newRow("tester format") << " 5. 3.2016" << QDate(2016, 3, 5);
        QTest::newRow("no blanks") << "5.3.2016" << QDate(2016, 3, 5);
        QTest::newRow("two digits") << "31.01.2016" << QDate(2016, 1, 31);
        QTest::newRow("leap day") << "29.02.2016" << QDate(2016, 2, 29);
        QTest::newRow("day 0") << " 0. 3.2016" << QDate();
        QTest::newRow("month 13") << " 5.13.2016" << QDate();
        QTest::newRow("31 February") << "31.02.2016" << QDate();
        QTest::newRow("month first") << "03/05/2016" << QDate();
        QTest::newRow("no date") << "morgen" << QDate();
    }
    // An impossible date is refused with a clear message; the field keeps its value and the row
    // stays in edit state, so nothing is lost.
    void dateText()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        DataSet& ds = m_module->inspectors;
        ds.append();
        ds.field("ID").setInteger(1);
        ds.field("PRNAMEKURZ").setText("MM");
        ds.field("NACHNAME").setText("Mustermann");
        // A known date is set first so a refused text can be seen to leave it in place. On refusal
        // the expected value becomes 1 January 2000.
        ds.field("PRDATAUSB").setDate(QDate(2000, 1, 1));
        if (expected.isValid()) {
            ds.field("PRDATAUSB").setText(text);
        } else {
            try {
                ds.field("PRDATAUSB").setText(text);
                QFAIL("impossible date accepted");
            } catch (const DatabaseError& e) {
                QVERIFY(e.message().contains(text));
            }
            expected = QDate(2000, 1, 1);
        }
        QCOMPARE(ds.state(), DataSet::State::Insert);
        ds.post();
        ds.refresh();
        QCOMPARE(ds.field("PRDATAUSB").asDate(), expected);
        // asText writes day and month with two digits, so " 5. 3.2016" comes back as 05.03.2016.
        QCOMPARE(ds.field("PRDATAUSB").asText(), expected.toString("dd.MM.yyyy"));
    }

    void refusedPostStaysUnposted()
    {
        DataSet& ds = m_module->inspectors;
        ds.append();
        ds.field("ID").setInteger(1);
        ds.field("PRNAMEKURZ").setText("MM");
        try {
            // NACHNAME is left unset. The error must name it, and the set stays in Insert with
            // PRNAMEKURZ kept, so setting the missing column and posting again succeeds.
            ds.post();
            QFAIL("null in a not-null column accepted");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains("NACHNAME"), qPrintable(e.message()));
        }
        QCOMPARE(ds.state(), DataSet::State::Insert);
        QCOMPARE(ds.field("PRNAMEKURZ").asText(), "MM");
        ds.field("NACHNAME").setText("Mustermann");
        ds.post();

        m_module->locations.append();
        // ID 2 is already taken, so the post fails and the row is left in Insert state.
        m_module->locations.field("ID").setInteger(2); // exists
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_module->locations.post());
        QCOMPARE(m_module->locations.state(), DataSet::State::Insert);
    }

    void blobs()
    {
        // The test row refers to device 1 and inspector 1, so both are written and the module is
        // activated again before the row is appended.
        m_db->exec({"INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV) VALUES (1, 'A1', 1, 1, 1)",
                    "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'MM', 'Muster')"});
        activate();
        // Each byte value from 0 to 255 appears once, zeros included, so any byte altered or cut
        // off shows in the comparison.
        QByteArray record(256, '\0');
        for (int i = 0; i < record.size(); ++i)
            record[i] = char(i);
        DataSet& tests = m_module->deviceTests;
        tests.append();
        tests.field("ID").setInteger(1);
        tests.field("ID_PID").setInteger(1);
        tests.field("ID_PIDIND").setInteger(1);
        tests.field("ID_PRUEFER").setInteger(1);
        tests.field("DATEN").setBytes(record);
        tests.post();
        // Changing another column carries the blob over untouched.
        tests.edit();
        tests.field("POK").setText("1");
        tests.post();
        // Activation commits and opens the data sets again, so the blob and POK that follow are
        // read from the database.
        activate();
        QVERIFY(m_module->deviceTests.locate("ID", 1));
        QCOMPARE(m_module->deviceTests.field("DATEN").asBytes(), record);
        QCOMPARE(m_module->deviceTests.field("POK").asText(), "1");
        QCOMPARE(committed("SELECT TRIM(USRNAME) FROM T_PDATEN"), QStringList{"SYSDBA"});
    }

    void refreshKeepsPosition()
    {
        DataSet& ds = m_module->locations;
        // Moving to ID 2 makes a kept position differ from a return to the first row.
        ds.next();
        ds.refresh();
        QCOMPARE(ds.field("ID").asInteger(), 2);
    }

    void filterSwitchRunsSelectAgain()
    {
        DataSet& ds = m_module->locations;
        ds.setFilterHandler([](DataSet& d) { return d.field("ORT").asText().startsWith("Halle"); });
        ds.next();
        ds.edit();
        ds.field("ORT").setText("geändert");
        ds.setFiltered(true); // drops the unposted change, back to the first row
        // Location 1 has a null ORT, which reads as empty text and fails the handler, so two of
        // three rows pass.
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(ds.field("ORT").asText(), "Halle 2");
        ds.setFiltered(false);
        QCOMPARE(ds.recordCount(), 3);
    }

    void selectCondition()
    {
        m_db->exec({"INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (1, 'A17', 1, 1)",
                    "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (2, 'B2', 2, 2)"});
        activate();
        DataSet& ds = m_module->deviceList;
        QVERIFY(ds.paramNames().isEmpty());
        // :PID names a parameter from the map, and paramNames lists it at once. The rows change
        // only when the set is opened again.
        ds.setSelectCondition("a.PID = :PID", {{"PID", "B2"}});
        QCOMPARE(ds.paramNames(), QStringList{"PID"});
        ds.close();
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.field("PID").asText(), "B2");
        ds.clearSelectCondition();
        ds.close();
        ds.open();
        QVERIFY(ds.paramNames().isEmpty());
        QCOMPARE(ds.recordCount(), 2);
    }

    // The rows still to be fetched come through the statement the set was opened with; the new
    // condition waits for the next open.
    void selectConditionChangedWhileRowsAreStillToBeFetched()
    {
        DataSet& ds = m_module->customers;
        ds.close();
        // With a fetch chunk of one row, rows are still unfetched after open, so canFetchMore
        // holds when the condition is set.
        ds.setFetchChunk(1);
        ds.open();
        QVERIFY(ds.canFetchMore());
        ds.setSelectCondition("NACHNAME = :NAME", {{"NAME", "Klein"}});
        // Counting fetches the remaining rows through the old statement, which gives all four
        // customers. Only the reopen applies the condition and leaves the two Kleins.
        QCOMPARE(ds.recordCount(), 4);
        ds.close();
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
    }

    // Texts are stored as one Windows-1252 byte per character, and every byte comes back as it was.
    void textsAreWindows1252()
    {
        QCOMPARE(m_db->column("SELECT OCTET_LENGTH(NORM) FROM T_NORM WHERE ID = 1"), QStringList{"12"});
        QString allBytes;
        // Each byte from 1 to 255 decodes to one character. Encoding them all gives 255 bytes
        // again, so no byte is lost.
        for (int b = 1; b < 256; ++b)
            allBytes += cp1252::decode(QByteArray(1, char(b)));
        QCOMPARE(cp1252::encode(allBytes).size(), 255);
        DataSet& ds = m_module->locations;
        ds.edit();
        ds.field("ORT").setText(allBytes.left(35));
        ds.field("RAUM").setText("€ „Zoll“ – ß");
        ds.post();
        activate();
        QCOMPARE(m_module->locations.field("ORT").asText(), allBytes.left(35));
        QCOMPARE(m_module->locations.field("RAUM").asText(), "€ „Zoll“ – ß");
        // A character outside the code page is written as a question mark.
        QCOMPARE(cp1252::encode(u"Ω"), QByteArray("?"));
    }

    void duplicateColumnNamesGetSuffixes()
    {
        const RowLayout& devices = m_module->deviceList.layout();
        // The device list has columns with the same names. Repeats get suffixes counting up from
        // 1, so ID to ID7 make eight ID columns and ID8 is absent.
        for (const char* name : {"ID", "ID1", "ID2", "ID3", "ID4", "ID5", "ID6", "ID7", "ID_KUNDE1", "ID_PIDIND1"})
            QVERIFY2(devices.indexOf(name) >= 0, name);
        QCOMPARE(devices.indexOf("ID8"), -1);
        QVERIFY(m_module->deviceTests.layout().indexOf("PID1") >= 0);
    }

    // Another connection meets a row this transaction changed: it fails at once, no waiting.
    void lockConflictFailsAtOnce()
    {
        DataSet& ds = m_module->locations;
        ds.next();
        ds.edit();
        ds.field("ORT").setText("gesperrt");
        // The post is not committed until an activation, so the module's transaction still holds
        // row 2 when the second connection updates it.
        ds.post();
        Database other;
        other.open(m_db->path());
        QElapsedTimer clock;
        clock.start();
        try {
            other.execute("UPDATE T_ORT SET ORT = 'zweiter' WHERE ID = 2");
            QFAIL("update of a locked row accepted");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains("update conflicts with concurrent update"), qPrintable(e.message()));
        }
        // The bound shows the update failed without waiting for the module's transaction to end.
        QVERIFY(clock.elapsed() < 5000);
        other.close();
    }
};

QX_TEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
