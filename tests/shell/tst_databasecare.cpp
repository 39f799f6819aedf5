// The "Datei" menu's commands for the database as a whole, in the program's windows: the seal
// check with its result window, a backup and a restore that becomes the current database.
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "shell/ui/SealCheckWindow.h"
#include "support/DatFileBuilder.h"
#include "support/QxTool.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"
#include "support/windows/ModalAnswers.h"
#include "support/windows/ProgramFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

class TestDatabaseCare : public QObject, private ProgramFixture
{
    Q_OBJECT

    MainWindow& start() { return startProgram(m_db->path()); }

    // Writes a DAT file with two tests, G1 and G2, into the database folder and imports it with
    // qxtool before the program starts, so both tests are stored with seals.
    void importTwoTests()
    {
        const QString file = QDir(m_db->folder()).filePath("zwei.DAT");
        QVERIFY(DatFileBuilder()
                    .add({testerRecord("G1", "", "10001", "MM"), testerRecord("G2", "", "10001", "MM")})
                    .writeTo(file));
        QCOMPARE(QxToolRun::run({"import", "--db", m_db->path(), file}).exitCode, 0);
    }

private slots:
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(); }

    void checkShowsEachFinding()
    {
        importTwoTests();
        // Moving G2's first test date back one day after it was sealed should produce exactly one
        // finding.
        m_db->exec({"UPDATE T_PDATEN SET PDATUM = PDATUM - 1 WHERE ID_PIDIND = 1 AND ID_PID ="
                    " (SELECT ID_PID FROM T_DATEN WHERE PID = 'G2')"});
        MainWindow& main = start();
        QStringList shown;
        // Registered before the trigger; the handler collects every finding text, checks the
        // verdict and closes the window.
        m_answers->handleDialog([&](QDialog& dialog) {
            auto& window = static_cast<SealCheckWindow&>(dialog);
            for (int i = 0; i < window.findingList->count(); ++i)
                shown << window.findingList->item(i)->text();
            QVERIFY(window.verdictLabel->text().startsWith("2 Prüfungen geprüft: 1 Befunde"));
            window.closeButton->click();
        });
        main.actionCheckDatabase->trigger();
        QCOMPARE(shown, QStringList{"Prüfung G2.1: Prüfdatum geändert"});
    }

    // Opened by the desktop program, a database of an older version gets its seals; its tests
    // are sealed as they are then.
    void olderDatabaseIsSealedWhenOpened()
    {
        importTwoTests();
        // Dropping both seal tables makes the database look like one from an older version.
        m_db->exec({"DROP TABLE T_SIEGEL", "DROP TABLE T_SIEGELKETTE"});
        MainWindow& main = start();
        QVERIFY(main.isDatabaseOpen());
        // When the database is opened, both imported tests are sealed after the fact and flagged
        // with NACHTRAEGLICH = '1'.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_SIEGEL WHERE NACHTRAEGLICH = '1'"), QStringList{"2"});
        m_answers->handleDialog([](QDialog& dialog) {
            auto& window = static_cast<SealCheckWindow&>(dialog);
            QVERIFY(window.verdictLabel->text().startsWith("2 Prüfungen geprüft, alle unverändert"));
            // With no findings, the list is hidden.
            QVERIFY(window.findingList->isHidden());
            window.closeButton->click();
        });
        main.actionCheckDatabase->trigger();
    }

    void backupRestoredAsTheCurrentDatabase()
    {
        importTwoTests();
        MainWindow& main = start();
        const QString backup = m_folder->filePath("sicherung.fbk");
        // The first answer is the save dialog's file name; the second confirms the success
        // message.
        m_answers->chooseFile(backup).answerMessage(QMessageBox::Ok);
        main.actionBackup->trigger();
        QVERIFY(QFile::exists(backup));
        QCOMPARE(m_answers->messages().last().text, "Datensicherung geschrieben: " + backup);

        const QString restored = m_folder->filePath("zurück.fdb");
        // A restore asks for the backup file first and then for the new database file, and ends
        // with a message.
        m_answers->chooseFile(backup).chooseFile(restored).answerMessage(QMessageBox::Ok);
        main.actionRestore->trigger();
        QVERIFY2(m_answers->messages().last().text.contains("wurde wiederhergestellt (2 Prüfungen)"),
                 qPrintable(m_answers->messages().last().text));
        // The restored file becomes the program's selected database, and the window shows only its
        // file name.
        QCOMPARE(m_windows->selection.databasePath, restored);
        QCOMPARE(main.databaseLabel->text(), "zurück.fdb");
        QVERIFY(main.isDatabaseOpen());
    }

    // A folder that cannot take the backup is named in German, with the engine's text as the
    // details, and nothing is left behind.
    void backupIntoAMissingFolderSaysWhy()
    {
        MainWindow& main = start();
        const QString target = m_folder->filePath("fehlt/sicherung.fbk");
        // The folder listing taken before the backup lets the test prove that a failed backup
        // leaves no file behind.
        const QStringList before = QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden);
        m_answers->chooseFile(target).answerMessage(QMessageBox::Ok);
        main.actionBackup->trigger();
        const Modal::Message& message = m_answers->messages().last();
        QCOMPARE(message.text,
                 "Die Datensicherung \"" + target + "\" konnte nicht geschrieben werden: Den Ordner \""
                     + m_folder->filePath("fehlt") + "\" gibt es nicht.");
        // The details hold the engine's own text, next to the German sentence.
        QVERIFY(!message.details.isEmpty());
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
};

QX_TEST_MAIN(TestDatabaseCare)
#include "tst_databasecare.moc"
