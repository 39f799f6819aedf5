/*
 * Runs the same start sequence as ProgramFixture::startProgram, but standalone: the caller
 * supplies the answers and the folder and owns the returned windows.
 */
#include "support/windows/ProgramStart.h"

#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/MainWindow.h"
#include "support/windows/ModalAnswers.h"

#include <QLineEdit>
#include <QPushButton>

std::unique_ptr<ProgramWindows> startProgramWindows(ModalAnswers& answers, const QString& folder, const QString& path)
{
    answers.handleDialog([path](QDialog& dialog) {
        auto& selection = static_cast<DatabaseSelectionDialog&>(dialog);
        // A null path cancels the selection, but an empty path is typed in and confirmed.
        if (path.isNull()) {
            selection.cancelButton->click();
            return;
        }
        selection.pathEdit->setText(path);
        selection.okButton->click();
    });
    auto windows = std::make_unique<ProgramWindows>(folder);
    MainWindow& main = *windows->mainWindow;
    main.show();
    main.ensureActivated();
    return windows;
}
