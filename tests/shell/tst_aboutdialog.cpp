// "Datei" -> "Über QX Protokollsoftware...": the program's version, the engine's and the database.
#include "shell/ProgramVersion.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/windows/ModalAnswers.h"
#include "support/windows/ProgramStart.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

class TestAboutDialog : public QObject
{
    Q_OBJECT

    QString m_startDir;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ModalAnswers> m_answers;
    std::unique_ptr<ProgramWindows> m_windows;

    MainWindow& start(const QString& path)
    {
        m_windows = startProgramWindows(*m_answers, m_folder->path(), path);
        return *m_windows->mainWindow;
    }

    struct Shown
    {
        QString version, engine, database;
    };
    Shown showAbout(MainWindow& main)
    {
        Shown shown;
        m_answers->handleDialog([&shown](QDialog& dialog) {
            auto& about = static_cast<AboutDialog&>(dialog);
            shown = {about.versionLabel->text(), about.engineLabel->text(), about.databaseLabel->text()};
            about.okButton->click();
        });
        main.actionAbout->trigger();
        return shown;
    }

private slots:
    void initTestCase() { m_startDir = QDir::currentPath(); }
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_answers = std::make_unique<ModalAnswers>();
    }
    void cleanup()
    {
        m_windows.reset();
        QVERIFY2(m_answers->unexpected().isEmpty(), qPrintable(m_answers->unexpected().join("; ")));
        QVERIFY(m_answers->allUsed());
        m_answers.reset();
        m_folder.reset();
        QDir::setCurrent(m_startDir);
    }

    void fileMenuOffersTheBox()
    {
        TestDatabase db;
        MainWindow& main = start(db.path());
        QMenu* file = main.menuBar()->actions().first()->menu();
        // Captions compared without their Alt letters.
        QCOMPARE(file->title().remove(u'&'), QString("Datei"));
        QVERIFY(file->actions().contains(main.actionAbout));
        QCOMPARE(main.actionAbout->text().remove(u'&'), QString("Über QX Protokollsoftware..."));
    }

    void connectedDatabase()
    {
        TestDatabase db;
        MainWindow& main = start(db.path());
        QVERIFY(main.isDatabaseOpen());
        const Shown shown = showAbout(main);
        QCOMPARE(shown.version, programVersion());
        QVERIFY2(shown.engine.startsWith("Firebird 3."), qPrintable(shown.engine));
        QCOMPARE(shown.database, db.path());
        QCOMPARE(m_answers->dialogs().last(), QString("AboutDialog"));
    }

    // A database that could not be opened: its path, and no engine version pretending a connection.
    void databaseThatFailedToOpen()
    {
        const QString broken = m_folder->filePath("kaputt.fdb");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
        file.close();
        m_answers->answerMessage(QMessageBox::Ok); // the activation's error
        MainWindow& main = start(broken);
        QVERIFY(!main.isDatabaseOpen());
        const Shown shown = showAbout(main);
        QCOMPARE(shown.engine, QString("Firebird (nicht verbunden)"));
        QCOMPARE(shown.database, broken);
    }
};

QX_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
