// qxtool's outputs of the device list name the devices whose next test lies outside the calendar,
// once each, whether they write every device, the due ones or the summary.
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

class TestQxToolFindings : public QObject
{
    Q_OBJECT
private slots:
    // listed is the expected number of lines on the standard output; the summary row's count goes
    // unused, since that command writes a PDF file.
    void impossibleNextTestsAreNamedOnce_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("listed");
        QTest::newRow("devices") << QStringList{"devices"} << 3;
        // With --csv the same three devices print one line more than the plain list.
        QTest::newRow("devices --csv") << QStringList{"devices", "--csv"} << 4;
        // A test dated in the far future is not due; the one tested long ago is.
        QTest::newRow("due") << QStringList{"due"} << 1;
        QTest::newRow("summary") << QStringList{"summary", "--pdf"} << 1;
    }

    void impossibleNextTestsAreNamedOnce()
    {
        QFETCH(QStringList, command);
        QFETCH(int, listed);
        TestDatabase db;
        // All three rows use device 2 with a yearly interval. A-1 was tested in 2016; B-2 and C-3
        // are dated so near the end of 9999 that adding 365 days leaves the calendar.
        db.exec({
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 1, '10001', 'Kunde')",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (2, 'Bohrer', 0, 0, 2)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV) VALUES (1, 'A-1', 1, 1, 1, 2)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV) VALUES (2, 'B-2', 2, 1, 2, 2)",
            "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV) VALUES (3, 'C-3', 3, 1, 3, 2)",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK) VALUES (1, 1, 1, '2016-01-31', '1')",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK) VALUES (2, 2, 1, '9999-12-20', '1')",
            "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK) VALUES (3, 3, 1, '9999-12-24', '1')",
        });
        QTemporaryDir dir;
        // The command name comes first, then --db and the path, then the remaining options; for
        // --pdf, the output path is appended right after it.
        QStringList args = QStringList{command.first(), "--db", db.path()} + command.mid(1);
        if (command.contains("--pdf"))
            args << dir.filePath("uebersicht.pdf");
        const QxToolRun run = QxToolRun::run(args);
        QCOMPARE(run.exitCode, 0);
        if (!command.contains("--pdf"))
            QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts).size(), listed);
        // Only the note lines are compared, so any other error output does not affect the result.
        const QStringList notes = run.err.split('\n', Qt::SkipEmptyParts).filter("Hinweis: ");
        // due lists only A-1, so no note is expected; every other command must name B-2 and C-3
        // exactly once each, in that order.
        const QStringList expected = command.first() == "due"
            ? QStringList{}
            : QStringList{"Hinweis: Geräte-ID B-2: Prüfdatum 20.12.9999 plus 365 Tage ergibt kein gültiges Datum; die "
                          "nächste Prüfung bleibt leer.",
                          "Hinweis: Geräte-ID C-3: Prüfdatum 24.12.9999 plus 365 Tage ergibt kein gültiges Datum; die "
                          "nächste Prüfung bleibt leer."};
        QCOMPARE(notes, expected);
    }
};

QX_TEST_MAIN(TestQxToolFindings)
#include "tst_qxtool_findings.moc"
