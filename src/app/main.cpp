#include "app/ScreenshotTour.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "shell/CoreEnvironment.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {
int runProgram(ErrorReportingApplication& app)
{
    // tools/screens: a tour through the windows that saves their pictures, without a user.
    std::unique_ptr<ScreenshotTour> tour;
    if (const QString folder = qEnvironmentVariable("QX_SCREENSHOTS"); !folder.isEmpty()) {
        tour = std::make_unique<ScreenshotTour>(folder);
        tour->install();
    }

    const auto windows = std::make_unique<ProgramWindows>(GdsPathFile::defaultFolder());
    MainWindow& main = *windows->mainWindow;
    main.show();
    // Showing activates the window; without a window manager the system may never say so.
    QTimer::singleShot(0, &main, [&] {
        main.ensureActivated();
        if (tour)
            tour->run(*windows);
    });
    return app.exec();
}
}

int main(int argc, char* argv[])
{
    ErrorReportingApplication app(argc, argv);
    app.setApplicationName("qxprotokoll");
    prepareCoreEnvironment();
    // German texts, and numbers and dates the way German users write them.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    // Event handlers report their own failures through the application object; what is left
    // (building the windows, ending them) is shown here before the program ends.
    try {
        return runProgram(app);
    } catch (const std::exception& e) {
        showError(nullptr, e);
    } catch (...) {
        Modal::error(nullptr, unknownErrorText());
    }
    return 2;
}
