/*
 * Gives each test a temporary folder, a database and queued modal answers, then the program's
 * windows. setUpProgram creates them and tearDownProgram destroys them in reverse. startProgram
 * queues the database selection answer before the windows open, so it is ready when the selection
 * comes up.
 */
#include "support/windows/ProgramFixture.h"

#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/MainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void ProgramFixture::setUpProgram()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<TestDatabase>();
    m_answers = std::make_unique<ModalAnswers>();
}

void ProgramFixture::tearDownProgram(LeftAnswers left)
{
    m_windows.reset();
    // These results are read before the answers are destroyed, because destroying them removes the
    // hooks and their records.
    const QStringList unexpected = m_answers->unexpected();
    const bool allUsed = m_answers->allUsed();
    m_answers.reset();
    m_db.reset();
    m_folder.reset();
    // The folder is restored before the checks, because a failing QVERIFY returns from this method
    // at once.
    QDir::setCurrent(m_startDir);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("; ")));
    if (left == LeftAnswers::Refused)
        QVERIFY(allUsed);
}

MainWindow& ProgramFixture::startProgram(const QString& path)
{
    m_answers->handleDialog([path](QDialog& dialog) {
        auto& selection = static_cast<DatabaseSelectionDialog&>(dialog);
        if (path.isNull()) {
            selection.cancelButton->click();
            return;
        }
        selection.pathEdit->setText(path);
        selection.okButton->click();
    });
    return openProgramWindows();
}

MainWindow& ProgramFixture::openProgramWindows()
{
    m_windows = std::make_unique<ProgramWindows>(m_folder->path());
    MainWindow& main = *m_windows->mainWindow;
    main.show();
    main.ensureActivated();
    return main;
}
