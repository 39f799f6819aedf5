// qxscreens: the desktop program on its database folder, walked through by the screenshot tour.
#include "gui/ErrorDisplay.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/DesktopStart.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "tour/ScreenshotTour.h"

#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    ErrorReportingApplication app(argc, argv);
    prepareDesktopApplication(app);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fputs("Aufruf: qxscreens AUSGABEORDNER\n", stderr);
        return 1;
    }
    ScreenshotTour tour(args.at(1));
    tour.install(); // before the windows: the selection dialog at start is taken over too

    std::unique_ptr<ProgramWindows> windows;
    try {
        windows = std::make_unique<ProgramWindows>(GdsPathFile::defaultFolder());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Das Programm konnte nicht starten: %s\n", e.what());
        return 1;
    }
    MainWindow& main = *windows->mainWindow;
    main.show();
    QTimer::singleShot(0, &main, [&] {
        main.ensureActivated();
        tour.run(*windows);
    });
    return app.exec();
}
