// qxtool createdb, devices and due as a user runs them.
#include "data/DateText.h"
#include "support/DeviceRows.h"
#include "support/DueRows.h"
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

// Each slot runs qxtool as a separate process through QxToolRun and checks its exit code and its
// standard and error output, text for text.
class TestQxToolDb : public QObject
{
    Q_OBJECT
private slots:
    // createdb on a fresh path makes a file that devices can open; a second createdb on the same
    // path is refused with exit code 2.
    void createdbMakesAUsableDatabaseOnce()
    {
        // The temporary folder is removed with this object at the end of the slot, so the created
        // file does not outlive the test.
        QTemporaryDir dir;
        const QString path = dir.filePath("neu.fdb");
        const QxToolRun created = QxToolRun::run({"createdb", path});
        QCOMPARE(created.exitCode, 0);
        QVERIFY(QFile::exists(path));

        const QxToolRun listed = QxToolRun::run({"devices", "--db", path});
        QCOMPARE(listed.exitCode, 0);
        // An empty standard output, not just exit 0, shows that the new database opens and holds
        // no device rows.
        QCOMPARE(listed.out, QString());

        // The path now exists, so this run checks that createdb refuses it rather than writing
        // over it.
        const QxToolRun again = QxToolRun::run({"createdb", path});
        QCOMPARE(again.exitCode, 2);
        QVERIFY(again.err.contains("existiert bereits"));
    }

    void devicesListsOneLinePerDevice()
    {
        TestDatabase db;
        // The first T_DATEN row links an address, a device, a location and one T_PDATEN test; the
        // second has only its customer, to show what a bare row prints.
        db.exec({
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '10001', 'Müller')",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, SERIENNR, ID_SK, ID_NORM, ID_INTERV)"
            " VALUES (2, 'BOHRER', 'B1', 'Hersteller', 'S-1', 3, 1, 2)",
            "INSERT INTO T_ORT (ID, ORT, GEBAEUDE, RAUM, ETAGE) VALUES (2, 'Werk', 'Halle', 'R1', 'EG')",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (1, 'A17', 1, 10001, 1, 2, "
            "2)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (2, 'B2', 2, 10001)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM) VALUES (1, 1, 1, '2016-01-31')",
        });
        const QxToolRun listed = QxToolRun::run({"devices", "--db", db.path()});
        QCOMPARE(listed.exitCode, 0);
        // SkipEmptyParts drops the empty piece after the final newline, so lines counts only the
        // device lines.
        const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // The test has no result code: it failed.
        QCOMPARE(
            lines[0].split('\t'),
            QStringList({"A17", "10001", "Müller", "S-1", "BOHRER", "B1", "Hersteller", "31.01.2016", "30.01.2017",
                         "nicht bestanden", "SK Ie", "ÖVE E 8701-1", "Werk", "Halle", "R1", "EG", "12 -   Monate"}));
        // The row without device, location or test still yields all 17 tab-separated fields, not
        // fewer.
        QCOMPARE(lines[1].split('\t').size(), 17);
        // Fields 7 to 9 are the test date, next test date and result; the first line shows
        // 31.01.2016 plus 365 days as 30.01.2017, because 2016 is a leap year. For the row without
        // a T_PDATEN test, all three stay empty.
        QCOMPARE(lines[1].split('\t').mid(7, 3), QStringList({"", "", ""}));
    }

    // Each device stays one line of all its fields whatever its ID holds; the escapes give the texts back.
    void devicesKeepsOneLinePerDeviceWhateverItsIdHolds()
    {
        // The IDs hold a tab, a CR LF pair, an escape sequence with control bytes and DEL, and a
        // literal backslash before t; ASCII_CHAR builds the control characters in Firebird SQL.
        TestDatabase db;
        db.exec({
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '10001', 'Müller')",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (1, 'A' || ASCII_CHAR(9) || 'B', 1, 10001)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (2, 'C' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'D',"
            " 2, 10001)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (3, 'E' || ASCII_CHAR(27) || '[2J' || ASCII_CHAR(1)"
            " || ASCII_CHAR(127), 3, 10001)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE) VALUES (4, 'F\\t', 4, 10001)",
        });
        const QxToolRun listed = QxToolRun::run({"devices", "--db", db.path()});
        QCOMPARE(listed.exitCode, 0);
        const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
        QStringList ids;
        for (const QString& line : lines) {
            // Each line must still split into exactly 17 fields, so no raw tab or newline from an
            // ID reached the output.
            QCOMPARE(line.split('\t').size(), 17);
            // section(0, 0) takes the text before the first tab, which is the ID as printed.
            ids << line.section('\t', 0, 0);
        }
        // A tab becomes \t, CR and LF become \r\n, and other control bytes become \x with two hex
        // digits. A backslash is doubled, so the stored F\t prints as F\\t and stays apart from an
        // escaped tab.
        QCOMPARE(ids, (QStringList{"A\\tB", "C\\r\\nD", "E\\x1B[2J\\x01\\x7F", "F\\\\t"}));
    }

    // The devices due within the days, most urgent first, each with its state and the list's
    // columns; a number of days that is none is refused.
    void dueListsOverdueFirst()
    {
        TestDatabase db;
        // The due rows are built relative to today, so the expected states and dates hold on
        // whatever day the test runs.
        const QDate today = QDate::currentDate();
        db.exec(deviceRows() + dueRows(today));
        // Without --days the default window applies, which yields three lines here.
        const QxToolRun due = QxToolRun::run({"due", "--db", db.path()});
        QCOMPARE(due.exitCode, 0);
        QStringList lines = due.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QStringList overdue = lines[0].split('\t');
        // A due line carries the state as an extra first column, ahead of the 17 device columns.
        QCOMPARE(overdue.size(), 1 + 17);
        QCOMPARE(overdue.mid(0, 3), (QStringList{"überfällig", "815", "10001"}));
        // The state column shifts everything by one, so index 9 is the next test date: the overdue
        // device was due yesterday.
        QCOMPARE(overdue[9], datetext::formatDate(today.addDays(-1)));
        // section(0, 1) keeps the state and the ID joined by their tab; the ID "77  " keeps its
        // trailing spaces.
        QCOMPARE(lines[1].section('\t', 0, 1), "fällig\t77  ");
        QCOMPARE(lines[2].section('\t', 0, 1), "fällig\ta-101");

        // A 31-day window adds one device, giving four lines that each end in a newline.
        const QxToolRun longer = QxToolRun::run({"due", "--db", db.path(), "--days", "31"});
        QCOMPARE(longer.out.count('\n'), 4);
        // A non-number and a negative number are both refused with exit code 1 and the usage text
        // on the error output.
        for (const char* days : {"x", "-1"}) {
            const QxToolRun refused = QxToolRun::run({"due", "--db", db.path(), "--days", days});
            QCOMPARE(refused.exitCode, 1);
            QVERIFY(refused.err.startsWith("Aufruf: qxtool due"));
        }
    }

    // A failed test makes its device due at once, listed first as failed with its result.
    void dueListsFailedTestsFirst()
    {
        TestDatabase db;
        db.exec(deviceRows() + dueRows(QDate::currentDate())
                + QStringList{"UPDATE T_PDATEN SET POK = NULL WHERE ID = 5"}); // A-200, due in 31 days
        const QxToolRun due = QxToolRun::run({"due", "--db", db.path()});
        QCOMPARE(due.exitCode, 0);
        const QStringList lines = due.out.split('\n', Qt::SkipEmptyParts);
        // Outside the default window the device would not be listed; as a failed test it joins the
        // list, raising it from three to four lines.
        QCOMPARE(lines.size(), 4);
        const QStringList failed = lines[0].split('\t');
        // The failed device sorts ahead of the overdue one, which moves to the second line.
        QCOMPARE(failed.mid(0, 2), (QStringList{"nicht bestanden", "A-200"}));
        QCOMPARE(failed[10], "nicht bestanden"); // the result column
        QCOMPARE(lines[1].section('\t', 0, 1), "überfällig\t815");
    }

    void devicesRefusesAMissingOrBrokenDatabase()
    {
        QTemporaryDir dir;
        // A missing file is refused with exit code 2, and its name appears in the message.
        const QxToolRun missing = QxToolRun::run({"devices", "--db", dir.filePath("fehlt.fdb")});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(missing.err.contains("fehlt.fdb"));

        // A file holding plain text instead of a database must fail to open with its own message,
        // also with exit 2.
        QFile junk(dir.filePath("kaputt.fdb"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("keine Datenbank");
        junk.close();
        const QxToolRun broken = QxToolRun::run({"devices", "--db", junk.fileName()});
        QCOMPARE(broken.exitCode, 2);
        QVERIFY(broken.err.contains("nicht nutzbar"));
    }
};

QX_TEST_MAIN(TestQxToolDb)
#include "tst_qxtool_db.moc"
