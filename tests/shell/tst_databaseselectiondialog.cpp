// The database selection dialog and gdspath.txt: what is proposed, what is written, and where
// the working directory ends up.
#include "shell/GdsPathFile.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/ServerLoginDialog.h"
#include "support/FirebirdServer.h"
#include "support/TestMain.h"
#include "support/windows/ModalAnswers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {
// A marker for a file that does not exist: contentOf returns it when the open fails, and data rows
// use it to mean "no gdspath.txt".
const QByteArray NoFile = "<none>";

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // Returns NoFile when the path cannot be opened for reading, which includes a folder in the
    // file's place.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : NoFile;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}

class TestDatabaseSelectionDialog : public QObject
{
    Q_OBJECT

    QString m_startDir;
    // A new temporary base for every test, held in a unique_ptr so that cleanup can delete it
    // after the working directory has left it.
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_folder; // the database folder
    QString m_work;   // the working directory at start

private slots:
    // The dialog can change the working directory, so the one at start is saved here and restored
    // in cleanup.
    void initTestCase() { m_startDir = QDir::currentPath(); }
    void init()
    {
        m_base = std::make_unique<QTemporaryDir>();
        m_folder = m_base->filePath("gds_db");
        m_work = m_base->filePath("work");
        QDir().mkpath(m_folder);
        QDir().mkpath(m_work);
        // Starting in the work folder lets each test tell whether the dialog moved the working
        // directory to the database folder.
        QDir::setCurrent(m_work);
    }
    void cleanup()
    {
        // The working directory is restored before the temporary folder is deleted.
        QDir::setCurrent(m_startDir);
        m_base.reset();
    }

    // "$" stands for a folder of the test whose database files exist.
    void fileRules_data()
    {
        QTest::addColumn<QByteArray>("before"); // gdspath.txt at start
        QTest::addColumn<QString>("typed");     // replaces the field's text; null keeps it
        QTest::addColumn<bool>("ok");           // OK, else "Abbrechen"
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("expected");  // the selected path
        QTest::addColumn<bool>("endsInFolder"); // working directory afterwards
        // In these rows the working directory ends in the database folder exactly when gdspath.txt
        // did not exist at start. A written file holds one path followed by CRLF.
        QTest::newRow("first start") << NoFile << "$/kunden.fdb" << true << "" << QByteArray("$/kunden.fdb\r\n")
                                     << "$/kunden.fdb" << true;
        // Only the first line is proposed, and writing keeps only that line.
        QTest::newRow("two lines") << QByteArray("$/a.IB\r\n$/b.IB\r\n") << QString() << true << "$/a.IB"
                                   << QByteArray("$/a.IB\r\n") << "$/a.IB" << false;
        // An empty first line proposes nothing. OK then selects an empty path and rewrites the
        // file as just CRLF, which drops the second line.
        QTest::newRow("empty first line")
            << QByteArray("\r\n$/b.IB\r\n") << QString() << true << "" << QByteArray("\r\n") << "" << false;
        QTest::newRow("OK with an empty field")
            << NoFile << QString() << true << "" << QByteArray("\r\n") << "" << true;
        // Cancelling leaves the file as it was and the selection empty, even though a path was
        // proposed.
        QTest::newRow("Abbrechen after a proposal")
            << QByteArray("$/a.IB\r\n") << QString() << false << "$/a.IB" << QByteArray("$/a.IB\r\n") << "" << false;
        QTest::newRow("umlauts in the path")
            << NoFile << "$/Prüfung.fdb" << true << "" << QByteArray("$/Prüfung.fdb\r\n") << "$/Prüfung.fdb" << true;
        // A remembered path that no longer exists is not proposed.
        QTest::newRow("remembered file is gone, another chosen")
            << QByteArray("/weg/alt.fdb\r\n") << "$/kunden.fdb" << true << "" << QByteArray("$/kunden.fdb\r\n")
            << "$/kunden.fdb" << false;
    }
    void fileRules()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        const QString files = m_base->filePath("db");
        QDir().mkpath(files);
        // Empty files are created for every "$" path, so those paths count as existing databases.
        for (const char* name : {"kunden.fdb", "a.IB", "b.IB", "Prüfung.fdb"})
            writeFile(files + "/" + QString::fromUtf8(name), "");
        // Replaces "$" with the folder of existing files; the text is taken by value so the
        // caller's string is not changed.
        const auto inFiles = [&](QString text) { return text.replace("$", files); };
        const QString file = m_folder + "/gdspath.txt";
        if (before != NoFile)
            writeFile(file, inFiles(QString::fromUtf8(before)).toUtf8());
        QString selected;
        // The dialog writes the chosen path into selected, which it holds by reference.
        DatabaseSelectionDialog dialog(selected, m_folder);
        dialog.show();
        QFETCH(QString, proposed);
        QCOMPARE(dialog.pathEdit->text(), inFiles(proposed));
        // A null typed value keeps the proposal in the field, while an empty one clears the field.
        if (!typed.isNull())
            dialog.pathEdit->setText(inFiles(typed));
        (ok ? dialog.okButton : dialog.cancelButton)->click();
        QVERIFY(!dialog.isVisible());
        QFETCH(QByteArray, after);
        QCOMPARE(contentOf(file), after == NoFile ? after : inFiles(QString::fromUtf8(after)).toUtf8());
        QFETCH(QString, expected);
        QCOMPARE(selected, inFiles(expected));
        QFETCH(bool, endsInFolder);
        // Both sides are canonical paths, because currentPath may report the temporary folder with
        // its links resolved.
        QCOMPARE(QDir::currentPath(), QDir(endsInFolder ? m_folder : m_work).canonicalPath());
    }

    // A file that is gone is neither proposed nor confirmed, typed or kept from before (as when
    // the main window chooses again after its database failed to open).
    void missingFileIsNotRemembered_data()
    {
        QTest::addColumn<QString>("previous"); // the program's selected path when the dialog opens
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed") << ""
                               << "/weg/neu.fdb";
        QTest::newRow("kept from before") << "/weg/alt.fdb"
                                          << "";
    }
    void missingFileIsNotRemembered()
    {
        QFETCH(QString, previous);
        QFETCH(QString, typed);
        // The remembered path does not exist, so it is shown as missing and not proposed.
        writeFile(m_folder + "/gdspath.txt", "/weg/alt.fdb\r\n");
        QString selected = previous;
        DatabaseSelectionDialog dialog(selected, m_folder);
        ModalAnswers answers;
        // One OK is queued for the note that appears when OK is pressed on a missing file.
        answers.answerMessage(QMessageBox::Ok);
        dialog.show();
        QCOMPARE(dialog.pathEdit->text(), "");
        QVERIFY(dialog.missingLabel->isVisible());
        QCOMPARE(dialog.missingLabel->text(), "Die zuletzt gewählte Datenbank \"/weg/alt.fdb\" gibt es nicht mehr.");
        dialog.pathEdit->setText(typed);
        dialog.okButton->click();
        // OK is refused, so the dialog stays open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().title, "Hinweis");
        // The note names the typed path, or the previous selection when nothing was typed.
        const QString missing = typed.isEmpty() ? previous : typed;
        QCOMPARE(answers.messages().first().text,
                 QString("Die Datei \"%1\" gibt es nicht. Bitte eine vorhandene Datenbank wählen oder mit \"Neu...\" "
                         "eine anlegen.")
                     .arg(missing));
        // A refused OK changes neither gdspath.txt nor the selection.
        QCOMPARE(contentOf(m_folder + "/gdspath.txt"), QByteArray("/weg/alt.fdb\r\n"));
        QCOMPARE(selected, previous);
        dialog.cancelButton->click();
    }

    void missingFolderUsesTheWorkingDirectory()
    {
        // Without the database folder, the dialog reads and writes the gdspath.txt in the working
        // directory instead.
        QVERIFY(QDir(m_folder).removeRecursively());
        const QString proposed = m_base->filePath("w.DB");
        const QString chosen = m_base->filePath("x.DB");
        writeFile(proposed, "");
        writeFile(chosen, "");
        writeFile(m_work + "/gdspath.txt", proposed.toUtf8() + "\r\n");
        QString selected;
        DatabaseSelectionDialog dialog(selected, m_folder);
        dialog.show();
        QCOMPARE(dialog.pathEdit->text(), proposed);
        dialog.pathEdit->setText(chosen);
        dialog.okButton->click();
        QCOMPARE(contentOf(m_work + "/gdspath.txt"), chosen.toUtf8() + "\r\n");
        QCOMPARE(QDir::currentPath(), QDir(m_work).canonicalPath());
    }

    void programCreatesItsDatabaseFolder()
    {
        // The variable is saved so it can be restored at the end. defaultFolder places
        // "qxprotokoll/gds_db" under the data home and creates that folder.
        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_base->filePath("daten")));
        const QString folder = GdsPathFile::defaultFolder();
        QCOMPARE(folder, m_base->filePath("daten") + "/qxprotokoll/gds_db");
        QVERIFY(QDir(folder).exists());
        QString selected;
        DatabaseSelectionDialog dialog(selected, folder);
        dialog.show();
        const QString chosen = m_base->filePath("z.fdb");
        writeFile(chosen, "");
        dialog.pathEdit->setText(chosen);
        dialog.okButton->click();
        QCOMPARE(contentOf(folder + "/gdspath.txt"), chosen.toUtf8() + "\r\n");
        // The path is written only in the default folder, not in the working directory.
        QCOMPARE(contentOf(m_work + "/gdspath.txt"), NoFile);
        qputenv("XDG_DATA_HOME", previous);
    }

    void unwritableFileKeepsTheDialogOpen()
    {
        QDir().mkpath(m_folder + "/gdspath.txt"); // a folder in its place can be neither read nor written
        QString selected;
        DatabaseSelectionDialog dialog(selected, m_folder);
        ModalAnswers answers;
        // Two answers are queued: one for the read failure when the dialog is shown, and one for
        // the write failure at OK.
        answers.answerMessage(QMessageBox::Ok).answerMessage(QMessageBox::Ok);
        dialog.show();
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(dialog.pathEdit->text(), "");
        writeFile(m_base->filePath("y.fdb"), "");
        dialog.pathEdit->setText(m_base->filePath("y.fdb"));
        dialog.okButton->click();
        QCOMPARE(answers.messages().size(), 2);
        QCOMPARE(answers.messages().last().title, "Hinweis");
        QVERIFY(dialog.isVisible());
        dialog.cancelButton->click();
        // Cancelling after a failed write leaves the selection empty.
        QCOMPARE(selected, "");
    }

    void browse()
    {
        QString selected;
        DatabaseSelectionDialog dialog(selected, m_folder);
        dialog.show();
        dialog.pathEdit->setText("/daten/pruef/alt.IB");
        ModalAnswers answers;
        // The first chooser is cancelled with an empty answer; the second returns a path.
        answers.chooseFile({}).chooseFile("/daten/neu.FDB");
        dialog.browseButton->click();
        QCOMPARE(dialog.pathEdit->text(), "/daten/pruef/alt.IB"); // cancelled
        // The chooser opens in the folder of the path in the field and preselects that path.
        QCOMPARE(answers.fileRequests().first().initialFolder, "/daten/pruef/");
        QCOMPARE(answers.fileRequests().first().fileName, "/daten/pruef/alt.IB");
        dialog.browseButton->click();
        QCOMPARE(dialog.pathEdit->text(), "/daten/neu.FDB");
    }

    void newDatabase()
    {
        QString selected;
        DatabaseSelectionDialog dialog(selected, m_folder);
        dialog.show();
        ModalAnswers answers;
        const QString path = m_base->filePath("neu");
        // The chosen name has no suffix, so ".fdb" is appended and a non-empty database file is
        // created.
        answers.chooseFile(path);
        dialog.newButton->click();
        QCOMPARE(dialog.pathEdit->text(), path + ".fdb");
        const qint64 size = QFileInfo(path + ".fdb").size();
        QVERIFY(size > 0);
        dialog.pathEdit->clear();
        // An existing file: one note in our words, and the chooser again; nothing is replaced.
        answers.chooseFile(path + ".fdb").answerMessage(QMessageBox::Ok).chooseFile({});
        dialog.newButton->click();
        // allUsed proves that every queued answer was consumed, including the second chooser.
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().title, "Hinweis");
        QCOMPARE(answers.messages().first().text,
                 QString("Die Datei \"%1.fdb\" gibt es bereits. Eine vorhandene Datei wird nicht überschrieben; "
                         "bitte einen neuen Namen wählen.")
                     .arg(path));
        QCOMPARE(QFileInfo(path + ".fdb").size(), size);
        QCOMPARE(dialog.pathEdit->text(), "");
    }

    // After "Neu..." Enter confirms the new database, with the focus still on "Neu...": it does
    // not ask for another new file.
    void enterAfterNewConfirms()
    {
        QString selected;
        DatabaseSelectionDialog dialog(selected, m_folder);
        dialog.show();
        ModalAnswers answers;
        const QString path = m_base->filePath("neu.fdb");
        answers.chooseFile(path);
        dialog.newButton->setFocus();
        dialog.newButton->click();
        // Enter while the focus stays on "Neu..." must accept the dialog.
        QTest::keyClick(dialog.newButton, Qt::Key_Return);
        // A second file request would mean that Enter clicked "Neu..." again.
        QCOMPARE(answers.fileRequests().size(), 1);
        QVERIFY(answers.unexpected().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(selected, path);
    }

    // A server database: the login is asked at OK and tried; a refused one keeps the dialog open
    // with the server's answer in German. The accepted login is kept, so choosing again on that
    // server asks nothing, and the user name is proposed at the next start.
    void serverDatabaseAsksTheLoginOnce()
    {
        FirebirdServer server;
        // The test is skipped, with the server's reason, when no Firebird server can be started.
        if (!server.isRunning())
            QSKIP(qPrintable(server.failure()));
        server.createDatabase("buero.fdb");
        const QString path = server.pathOf("buero.fdb");
        const ServerLogin workplace = FirebirdServer::workplace();
        QString selected;
        ServerLogin kept;
        ModalAnswers answers;
        // Builds a handler that fills the login dialog with the workplace user name and the given
        // password, then clicks OK.
        const auto signIn = [](const QString& password) {
            return [password](QDialog& dialog) {
                auto& login = static_cast<ServerLoginDialog&>(dialog);
                login.userEdit->setText(FirebirdServer::workplace().user);
                login.passwordEdit->setText(password);
                login.okButton->click();
            };
        };
        {
            // A login the server accepts is stored in kept.
            DatabaseSelectionDialog dialog(selected, m_folder, nullptr, &kept);
            dialog.show();
            dialog.pathEdit->setText(path);
            // The wrong password is refused; the error box is answered with OK.
            answers.handleDialog(signIn("falsch")).answerMessage(QMessageBox::Ok);
            dialog.okButton->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(answers.messages().size(), 1);
            QCOMPARE(answers.messages().first().text,
                     QString("Die Verbindung zur Datenbank \"%1\" ist fehlgeschlagen. Der Datenbankserver hat die "
                             "Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch.")
                         .arg(path));
            // A refused login is not kept.
            QVERIFY(kept.isEmpty());

            answers.handleDialog(signIn(workplace.password));
            dialog.okButton->click();
            QVERIFY(!dialog.isVisible());
            QCOMPARE(selected, path);
            QCOMPARE(kept.user, workplace.user);
            QCOMPARE(kept.password, workplace.password);
            // The server path is remembered in gdspath.txt like a local one.
            QCOMPARE(contentOf(m_folder + "/gdspath.txt"), (path + "\r\n").toUtf8());
        }
        {
            // The path from gdspath.txt is proposed again. Since the login is kept, no login
            // dialog appears, and the count stays at the two login dialogs from the first block.
            DatabaseSelectionDialog again(selected, m_folder, nullptr, &kept);
            again.show();
            again.okButton->click();
            QVERIFY(!again.isVisible());
            QCOMPARE(answers.dialogs().size(), 2);
        }
        {
            // An empty login stands for a new start: the login dialog is shown again, with the
            // user name filled in and the password empty.
            ServerLogin nextStart;
            DatabaseSelectionDialog dialog(selected, m_folder, nullptr, &nextStart);
            dialog.show();
            answers.handleDialog([](QDialog& dialog) {
                auto& login = static_cast<ServerLoginDialog&>(dialog);
                QCOMPARE(login.userEdit->text(), FirebirdServer::workplace().user);
                QVERIFY(login.passwordEdit->text().isEmpty());
                login.cancelButton->click();
            });
            dialog.okButton->click();
            QVERIFY(dialog.isVisible()); // no login, no choice
        }
        // No modal window appeared that had no queued answer.
        QVERIFY(answers.unexpected().isEmpty());
    }
};

QX_TEST_MAIN(TestDatabaseSelectionDialog)
#include "tst_databaseselectiondialog.moc"
