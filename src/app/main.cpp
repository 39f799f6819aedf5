#include "gui/ErrorDisplay.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/DesktopStart.h"

int main(int argc, char* argv[])
{
    ErrorReportingApplication app(argc, argv);
    prepareDesktopApplication(app);
    return runDesktopProgram(app, GdsPathFile::defaultFolder());
}
