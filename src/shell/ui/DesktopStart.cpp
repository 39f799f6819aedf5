#include "shell/ui/DesktopStart.h"

#include "shell/CoreEnvironment.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareDesktopApplication(QApplication& app)
{
    app.setApplicationName("qxprotokoll");
    prepareCoreEnvironment();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexts);
}
