#pragma once

#include <QWidget>

class DataModule;
class QComboBox;
class QTimer;
class QToolButton;
class RemoteTest;
class TesterLink;
struct WindowSelection;

/// The device view's controls of a remote test: the start button ("neue Prüfung"), the port
/// chooser and "..." for the port's settings. The chosen port is remembered; the first start
/// proposes the first USB serial port. The list follows ports that come and go while it shows,
/// and the port is closed when the window it sits in closes.
class RemoteTestControls : public QWidget
{
    Q_OBJECT
public:
    RemoteTestControls(DataModule& module, WindowSelection& selection, TesterLink& link, RemoteTest& test,
                       QWidget* parent = nullptr);

    /// "neue Prüfung": starts the test of the device the view shows.
    void startTest();
    /// "...".
    void editPortSettings();
    /// Reads the machine's serial ports again; the chosen one stays chosen.
    void refreshPorts();

    QToolButton* startButton;
    QComboBox* portBox;
    QToolButton* portSettingsButton;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataModule& m_module;
    WindowSelection& m_selection;
    TesterLink& m_link;
    RemoteTest& m_test;
    QTimer* m_refresh;
    QWidget* m_watchedWindow = nullptr;
};
