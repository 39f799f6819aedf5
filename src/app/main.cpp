/*
 * Starts the desktop program on the default database folder. It passes runDesktopProgram a
 * callback that proposes a demo database in that folder and shows an error message with the
 * failure text when that does not succeed.
 */
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "shell/FirstStart.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/DesktopStart.h"

int main(int argc, char* argv[])
{
    ErrorReportingApplication app(argc, argv);
    prepareDesktopApplication(app);
    const QString databaseFolder = GdsPathFile::defaultFolder();
    return runDesktopProgram(app, databaseFolder, {}, [&databaseFolder] {
        const QString failure = firststart::proposeDemoDatabase(databaseFolder);
        if (!failure.isEmpty())
            Modal::error(nullptr,
                         "Die Demo-Datenbank konnte nicht angelegt werden. Mit \"Neu...\" lässt sich eine eigene "
                         "Datenbank anlegen.",
                         failure);
    });
}
