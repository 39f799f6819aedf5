#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class ProgramWindows;
class QWidget;

/// For tools/screens: walks through the windows of the program, saves a PNG of each into a
/// folder and ends the program. Every modal window is taken over, so the run needs no user.
class ScreenshotTour
{
public:
    explicit ScreenshotTour(const QString& folder);
    ~ScreenshotTour();

    /// Takes over the modal windows from now on (also the selection dialog at start).
    void install();
    /// Shows the windows one after another, then quits the application.
    void run(ProgramWindows& windows);

private:
    void save(QWidget& window, const QString& name);
    void showAndSave(QWidget& window, const QString& name);
    void visitList(ProgramWindows& windows, QWidget& list);
    void visitDeviceWindows(ProgramWindows& windows, QWidget& window);
    void visitRemoteTest(ProgramWindows& windows);
    void visitReportWindows(QWidget& window);

    QDir m_folder;
    QTemporaryDir m_scratch; // what the tour's runs write
    ProgramWindows* m_windows = nullptr;
};
