#include "shell/CoreEnvironment.h"

#include "data/fb/FbApi.h"

#include <clocale>

void prepareCoreEnvironment()
{
    // The application object adopts the user's locale; the in-process engine would then write
    // numbers with a decimal comma in SQL casts. Display formatting goes through QLocale instead.
    std::setlocale(LC_NUMERIC, "C");
    fb::useSharedServerMode();
}
