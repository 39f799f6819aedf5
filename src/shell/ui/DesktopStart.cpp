#include "shell/ui/DesktopStart.h"

#include "data/ProgramSettings.h"
#include "gui/ErrorDisplay.h"
#include "gui/KeyboardAccess.h"
#include "gui/Modal.h"
#include "shell/CoreEnvironment.h"
#include "shell/ProgramVersion.h"
#include "shell/ui/AutomaticBackupRun.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "shell/ui/TerminationSignals.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <memory>

void prepareDesktopApplication(QApplication& app)
{
    app.setApplicationName("qxprotokoll");
    app.setOrganizationName("qxprotokoll");
    app.setApplicationVersion(programVersion());
    // Ties the windows to the menu entry and its icon where the desktop asks (Wayland).
    app.setDesktopFileName("de.qxprotokoll.qxprotokoll");
    ProgramSettings::moveEarlierFile();
    prepareCoreEnvironment();
    // The texts are German whatever the locale; numbers keep the separators the user is used to,
    // in the grids and the generated protocols alike.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexts);
    app.installEventFilter(new KeyboardAccess(&app));
}

namespace {
/// Before the main window exists only the database selection runs (with what it opened), in an
/// event loop of its own that quitting the application does not end. Cancelled, it leaves no
/// database chosen, and the main window's first activation ends the program.
void cancelStartDialogs()
{
    while (QWidget* dialog = QApplication::activeModalWidget())
        if (!dialog->close())
            break;
}
}

int runDesktopProgram(QApplication& app, const QString& databaseFolder,
                      const std::function<void(ProgramWindows&)>& whenRunning,
                      const std::function<void()>& beforeWindows)
{
    // Ends after the windows: a backup still being written is waited for.
    std::unique_ptr<AutomaticBackupRun> dailyBackup;
    std::unique_ptr<ProgramWindows> windows;
    // Ends the program as "Beenden" does: the windows close, pending edits are dropped and the
    // connection commits what was posted as it closes.
    TerminationSignals terminationSignals([&windows] {
        if (windows)
            windows->mainWindow->close();
        else
            cancelStartDialogs();
    });
    // Event handlers report their own failures through the application object; what is left
    // (building the windows, ending them) is shown here before the program ends.
    try {
        if (beforeWindows) {
            beforeWindows();
            // It may have used the engine, whose own handlers would swallow the signals while
            // the selection dialog waits.
            terminationSignals.takeOver();
        }
        windows = std::make_unique<ProgramWindows>(databaseFolder);
        MainWindow& main = *windows->mainWindow;
        main.show();
        // Showing activates the window; without a window manager the system may never say so.
        QTimer::singleShot(0, &main, [&] {
            main.ensureActivated();
            terminationSignals.takeOver();
            if (main.isDatabaseOpen())
                dailyBackup = std::make_unique<AutomaticBackupRun>(&main, windows->selection.databasePath,
                                                                   windows->selection.serverLogin);
            if (whenRunning)
                whenRunning(*windows);
        });
        const int exitCode = app.exec();
        windows.reset();
        return exitCode;
    } catch (const std::exception& e) {
        showError(nullptr, e);
    } catch (...) {
        Modal::error(nullptr, unknownErrorText());
    }
    return 2;
}
