#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/DesktopStart.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"

#include <QTimer>

#include <memory>

int main(int argc, char* argv[])
{
    ErrorReportingApplication app(argc, argv);
    prepareDesktopApplication(app);

    std::unique_ptr<ProgramWindows> windows;
    try {
        windows = std::make_unique<ProgramWindows>(GdsPathFile::defaultFolder());
    } catch (const std::exception& e) {
        showError(nullptr, e);
        return 1;
    } catch (...) {
        Modal::error(nullptr, QString());
        return 1;
    }
    MainWindow& main = *windows->mainWindow;
    main.show();
    // Showing activates the window; without a window manager the system may never say so.
    QTimer::singleShot(0, &main, [&] { main.ensureActivated(); });
    return app.exec();
}
