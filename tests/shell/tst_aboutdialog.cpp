// "Datei" -> "Über QX Protokollsoftware...": the program's version, the engine's and the database.
#include "shell/ProgramVersion.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/windows/ModalAnswers.h"
#include "support/windows/ProgramFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

class TestAboutDialog : public QObject, private ProgramFixture
{
    Q_OBJECT

    struct Shown
    {
        // The texts of the dialog's three labels at the moment it is shown.
        QString version, engine, database;
    };
    Shown showAbout(MainWindow& main)
    {
        Shown shown;
        // The handler must be registered before the trigger, because the modal dialog blocks until
        // it is answered; it copies the labels and then clicks OK to close the dialog.
        m_answers->handleDialog([&shown](QDialog& dialog) {
            auto& about = static_cast<AboutDialog&>(dialog);
            shown = {about.versionLabel->text(), about.engineLabel->text(), about.databaseLabel->text()};
            about.okButton->click();
        });
        main.actionAbout->trigger();
        return shown;
    }

private slots:
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(); }

    void fileMenuOffersTheBox()
    {
        TestDatabase db;
        MainWindow& main = startProgram(db.path());
        // The first menu in the menu bar is taken to be "Datei".
        QMenu* file = main.menuBar()->actions().first()->menu();
        // Captions compared without their Alt letters.
        QCOMPARE(file->title().remove(u'&'), QString("Datei"));
        QVERIFY(file->actions().contains(main.actionAbout));
        QCOMPARE(main.actionAbout->text().remove(u'&'), QString("Über QX Protokollsoftware..."));
    }

    void connectedDatabase()
    {
        TestDatabase db;
        MainWindow& main = startProgram(db.path());
        QVERIFY(main.isDatabaseOpen());
        const Shown shown = showAbout(main);
        QCOMPARE(shown.version, programVersion());
        // With a connection, the engine line starts with "Firebird 3.".
        QVERIFY2(shown.engine.startsWith("Firebird 3."), qPrintable(shown.engine));
        QCOMPARE(shown.database, db.path());
        // dialogs() records the class name of each dialog handled, so the last entry proves that
        // the About box was the one answered.
        QCOMPARE(m_answers->dialogs().last(), QString("AboutDialog"));
    }

    // A database that could not be opened: its path, and no engine version pretending a connection.
    void databaseThatFailedToOpen()
    {
        const QString broken = m_folder->filePath("kaputt.fdb");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x' are not a database, so opening it fails.
        file.write(QByteArray(8192, 'x'));
        file.close();
        // The answer is queued before startProgram because the error box appears during start-up.
        m_answers->answerMessage(QMessageBox::Ok); // the activation's error
        MainWindow& main = startProgram(broken);
        QVERIFY(!main.isDatabaseOpen());
        const Shown shown = showAbout(main);
        QCOMPARE(shown.engine, QString("Firebird (nicht verbunden)"));
        QCOMPARE(shown.database, broken);
    }
};

QX_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
