// What the user reads first when the database fails: a German sentence naming the cause, made from
// the engine's real errors, with the engine's text kept as the details.
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QFile>

#include <ibase.h>

#include <cerrno>
#include <optional>

Q_DECLARE_METATYPE(EngineStatus)

class TestErrorCause : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    /// The error the engine raises for opening the file, or for the statement on the test database.
    std::optional<DatabaseError> engineError(const QString& path, const QString& sql = {})
    {
        // Each call opens its own connection and hands back the first DatabaseError thrown,
        // whether by the opening or by the statement. When both succeed it returns nullopt, and
        // engineErrors then fails the row.
        try {
            Database db;
            // An empty path picks the shared test database, so the rows that only give a statement
            // run against its tables and rows.
            db.open(path.isEmpty() ? m_db.path() : path);
            if (!sql.isEmpty())
                db.execute(sql);
        } catch (const DatabaseError& e) {
            return e;
        }
        return std::nullopt;
    }

private slots:
    // These errors come from the engine itself. The file rows point into the test database's
    // folder, and the statement rows rely on the test database's schema and contents.
    void engineErrors_data()
    {
        QTest::addColumn<QString>("path"); // empty: the test database
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("cause");
        // This file is never created, so opening it must give the missing-file cause.
        const QString missing = m_db.folder() + "/fehlt.fdb";
        const QString text = m_db.folder() + "/notiz.fdb";
        // 8192 bytes of 'x' make a file that exists and is not empty but holds no database. That
        // separates the not-a-database cause from the missing-file one.
        QFile note(text);
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write(QByteArray(8192, 'x'));
        note.close();
        QTest::newRow("file missing") << missing << ""
                                      << QString("Die Datei \"%1\" wurde nicht gefunden.").arg(missing);
        QTest::newRow("not a database") << text << ""
                                        << QString("Die Datei \"%1\" ist keine Datenbankdatei, die dieses Programm "
                                                   "lesen kann.")
                                               .arg(text);
        // The insert gives only ID and PRNAMEKURZ, so every other column of the new row stays
        // null.
        QTest::newRow("required field empty") << ""
                                              << "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ) VALUES (1, 'A')"
                                              << "Ein Pflichtfeld ist leer.";
        // ID 0 already exists in T_SK in the test database, so the second row with that key is
        // refused.
        QTest::newRow("key taken") << ""
                                   << "INSERT INTO T_SK (ID, KLASSE) VALUES (0, 'X')"
                                   << "Der Schlüssel des Datensatzes ist bereits vergeben.";
        // The text is 16 characters long, more than KLASSE accepts.
        QTest::newRow("value too long") << ""
                                        << "INSERT INTO T_SK (ID, KLASSE) VALUES (9, 'zu lang für zehn')"
                                        << "Ein Wert ist zu lang oder zu groß für sein Feld.";
        QTest::newRow("table missing")
            << ""
            << "SELECT * FROM T_FEHLT"
            << "Die Datei ist keine Datenbank dieses Programms: eine Tabelle oder Spalte fehlt.";
    }
    // The path and the statement come from the row, and the cause is compared word for word.
    void engineErrors()
    {
        QFETCH(QString, path);
        QFETCH(QString, sql);
        const std::optional<DatabaseError> error = engineError(path, sql);
        QVERIFY(error.has_value());
        const ErrorReport report = errorReport(*error);
        QTEST(report.cause, "cause");
        // Whatever cause is chosen, the engine's own message must come through unchanged as the
        // details.
        QCOMPARE(report.details, error->message()); // the engine's own text stays
        // Without this check, an engine message and details that were both empty would still pass
        // the comparison above.
        QVERIFY(!report.details.isEmpty());
    }

    // What this machine cannot produce (the tests run as root, without a second program on the
    // file), told by the status the engine gives for it.
    void reportedStatus_data()
    {
        // Each status gives the engine's codes, the text arguments that belong to them, and a
        // system error number, which is 0 where there is none.
        QTest::addColumn<EngineStatus>("status");
        QTest::addColumn<QString>("cause");
        // The file name from the arguments is quoted in the sentence. EACCES is what turns the
        // open failure into a permission cause.
        QTest::newRow("no permission") << EngineStatus{{isc_io_error, isc_io_open_err},
                                                       {"open", "/daten/a.fdb"},
                                                       EACCES}
                                       << "Die Datei \"/daten/a.fdb\" darf nicht geöffnet oder beschrieben werden: die "
                                          "Berechtigung fehlt.";
        QTest::newRow("read-only database")
            << EngineStatus{{isc_read_only_database}, {}, 0}
            << "In die Datenbank darf nicht geschrieben werden: die Schreibberechtigung "
               "fehlt.";
        QTest::newRow("locked") << EngineStatus{{isc_lock_conflict}, {}, 0}
                                << "Die Datenbank ist von einem anderen Programm gesperrt.";
        // The first code is the same as in the locked row. The update-conflict codes after it must
        // lead to the row-edited sentence, not the locked one.
        QTest::newRow("row edited elsewhere")
            << EngineStatus{{isc_lock_conflict, isc_update_conflict, isc_concurrent_transaction}, {}, 0}
            << "Der Datensatz wird gerade von einem anderen Arbeitsplatz bearbeitet; bitte später noch einmal "
               "versuchen.";
        QTest::newRow("server refuses the login")
            << EngineStatus{{isc_login}, {}, 0}
            << "Der Datenbankserver hat die Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch.";
        QTest::newRow("server unreachable") << EngineStatus{{isc_network_error}, {"127.0.0.1"}, ECONNREFUSED}
                                            << "Der Datenbankserver ist nicht erreichbar.";
        // The io_error is the same as in the permission row, but the write code and ENOSPC must
        // give the disk-full sentence instead.
        QTest::newRow("disk full") << EngineStatus{{isc_io_error, isc_io_write_err}, {"write", "/daten/a.fdb"}, ENOSPC}
                                   << "Der Datenträger ist voll: Die Datei \"/daten/a.fdb\" kann nicht weiter "
                                      "beschrieben werden.";
        // Two different statuses share this one sentence.
        const QString stopped = "Die Arbeit wurde abgebrochen; was noch nicht gespeichert war, ist verworfen.";
        QTest::newRow("connection ended by a signal") << EngineStatus{{isc_att_shutdown}, {}, 0} << stopped;
        QTest::newRow("work cancelled") << EngineStatus{{isc_cancelled}, {}, 0} << stopped;
        QTest::newRow("another engine has the file")
            << EngineStatus{{isc_io_error, isc_already_opened}, {"lock", "/daten/a.fdb"}, 0}
            << "Die Datenbank wird von einem anderen Programm benutzt.";
        // Both no_priv rows differ only in their first argument: SELECT gives the reading
        // sentence, and INSERT gives the writing one.
        QTest::newRow("no right to read") << EngineStatus{{isc_no_priv}, {"SELECT", "TABLE", "T_ADRESSEN"}, 0}
                                          << "Die Daten dürfen nicht gelesen werden: dem Datenbankbenutzer fehlt die "
                                             "Leseberechtigung.";
        QTest::newRow("no right to write") << EngineStatus{{isc_no_priv}, {"INSERT", "TABLE", "T_ADRESSEN"}, 0}
                                           << "In die Datenbank darf nicht geschrieben werden: die "
                                              "Schreibberechtigung fehlt.";
        // A code with no sentence of its own falls back to the general one.
        QTest::newRow("anything else") << EngineStatus{{isc_random}, {"x"}, 0}
                                       << "Die Datenbank hat einen Fehler gemeldet.";
    }
    void reportedStatus()
    {
        QFETCH(EngineStatus, status);
        // Only a status is given here, and the details must be exactly the message passed in.
        const ErrorReport report = errorReport(DatabaseError("engine text", status));
        QTEST(report.cause, "cause");
        QCOMPARE(report.details, "engine text");
    }

    // An error made with a message but no status is the program's own. Its text becomes the cause,
    // and the details stay empty so that nothing is shown twice.
    void ownMessagesStayAsTheyAre()
    {
        const ErrorReport report = errorReport(DatabaseError("Feld 'NACHNAME' muss einen Wert haben"));
        QCOMPARE(report.cause, "Feld 'NACHNAME' muss einen Wert haben");
        QVERIFY(report.details.isEmpty());
    }
};

QX_TEST_MAIN(TestErrorCause)
#include "tst_errorcause.moc"
