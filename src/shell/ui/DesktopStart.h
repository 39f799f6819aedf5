#pragma once

#include <QString>

#include <functional>

class ProgramWindows;
class QApplication;

/// What the desktop programs set up before their first window: the name, the engine's process
/// settings, German texts, and numbers and dates the way German users write them.
void prepareDesktopApplication(QApplication& app);

/// Creates the program's windows on the database folder, shows the main window and runs the
/// event loop until "Beenden", the close box, SIGTERM or SIGINT; returns the exit code.
/// whenRunning, if given, is called once the main window has activated its database;
/// beforeWindows, if given, before the windows are made (with SIGTERM and SIGINT already taken).
int runDesktopProgram(QApplication& app, const QString& databaseFolder,
                      const std::function<void(ProgramWindows&)>& whenRunning = {},
                      const std::function<void()>& beforeWindows = {});
