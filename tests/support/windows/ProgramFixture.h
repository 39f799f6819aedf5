#pragma once

#include "shell/ui/ProgramWindows.h"
#include "support/TestDatabase.h"
#include "support/windows/ModalAnswers.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MainWindow;

/// What tests of the whole program's windows share: a folder of the program's own, a fresh
/// database file, the answers to modal windows and, once started, the program's windows. A test
/// class derives from it beside QObject and calls setUpProgram() in init() and tearDownProgram()
/// in cleanup(); the working folder the program may change is given back then.
class ProgramFixture
{
protected:
    /// Whether tearDownProgram() also requires every answer given to have been used.
    enum class LeftAnswers { Refused, Allowed };

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ModalAnswers> m_answers;
    std::unique_ptr<ProgramWindows> m_windows;

    void setUpProgram();
    /// Closes the windows and checks that every modal window that came up met an answer.
    void tearDownProgram(LeftAnswers left = LeftAnswers::Refused);
    /// The program started as a user starts it: the database selection is answered with path
    /// ("Abbrechen" for a null path), then the main window is shown and activated.
    MainWindow& startProgram(const QString& path);
    /// The program's windows opened, the main window shown and activated, with the database
    /// selection answered by whatever answer the test gave before.
    MainWindow& openProgramWindows();

private:
    const QString m_startDir = QDir::currentPath();
};
