#pragma once

#include "gui/DataNavigator.h"

#include <QDialog>

class DataGrid;
class DataModule;
class FieldBinder;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
struct WindowSelection;

/// "Standorte der Geräte": the locations, with an entry panel for a new or changed one. The
/// device view uses it as a chooser (currentLocationId in, chosenLocationId out, 0 for no
/// choice); opened from the main window (currentLocationId 255) it is a plain list.
class LocationWindow : public QDialog
{
    Q_OBJECT
public:
    /// currentLocationId when the window is a plain list rather than a chooser.
    static constexpr int PlainList = 255;

    LocationWindow(DataModule& module, WindowSelection& selection, QWidget* mainWindow, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;

    void choose();       // menu "Übernehmen" and a double-click
    void leave();        // menu "Abbrechen" and "Beenden", Escape
    void confirmEntry(); // the panel's "Übernehmen"
    void cancelEntry();  // the panel's "Abbrechen"
    void reject() override { leave(); }

    DataGrid* grid;
    DataNavigator* navigator;
    QWidget* entryPanel;
    QLabel* idLabel;
    QPushButton* panelOkButton;
    QPushButton* panelCancelButton;
    QAction* chooseAction; // "Übernehmen"
    QAction* cancelAction; // "Abbrechen"
    QAction* quitAction;   // "Beenden"

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEntryPanel();
    void buildMenu();
    void placeBelowMainWindow();
    void selectCurrentLocation();
    void startEntry(DataNavigator::Button button);
    void finish(int chosenId);
    void showIdOfRow();

    DataModule& m_module;
    WindowSelection& m_selection;
    QWidget* m_mainWindow;
    FieldBinder* m_binder;
    int m_lastButton = 0; // the navigator button last pressed, 0 after a finished entry
};
