#pragma once

class QApplication;

/// What the desktop programs set up before their first window: the name, the engine's process
/// settings, German texts, and numbers and dates the way German users write them.
void prepareDesktopApplication(QApplication& app);
