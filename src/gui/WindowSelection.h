#pragma once

#include "data/ServerLogin.h"
#include "data/TestKey.h"

#include <QString>

/// What the windows hand each other: the database chosen at start, the device, test, location and
/// device type the user picked and who is signed in. It lives as long as the program's windows and
/// is used on the user-interface thread only.
struct WindowSelection
{
    QString databasePath;
    ServerLogin serverLogin; // for a database on a server: asked once, kept for the run
    int selectedDatenId = 0;
    TestKey selectedTest;
    int currentLocationId = 0;
    int chosenLocationId = 0;
    int selectedDevTypeId = 0;
    int signedInInspectorId = 0;
    QString signedInInspectorKey;
};
