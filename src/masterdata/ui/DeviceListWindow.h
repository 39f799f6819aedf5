#pragma once

#include "gui/ListWindow.h"
#include "masterdata/DeviceListFilter.h"

#include <functional>
#include <map>

class DataModule;
class DeviceWindow;
class DueMarkDelegate;
class FindingMarkDelegate;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
struct WindowSelection;

/// "Geräteliste": every device with its customer, type, last and next test and location, read
/// only. Narrowed by the filter dialog; a double-click, Enter on a row or a device ID typed or
/// scanned into the search field opens the device view. The filter lives in
/// the shared device list, so the window does not close while one is set.
class DeviceListWindow : public ListWindow
{
    Q_OBJECT
public:
    /// The "Listen" commands that run windows of the reports.
    enum class ListCommand { Summary, Protocols, Labels };
    /// Runs a command, the list window given as the parent of what it opens.
    using CommandRun = std::function<void(QWidget* list)>;

    DeviceListWindow(DataModule& module, WindowSelection& selection, DeviceWindow& deviceWindow, QWidget* mainWindow,
                     QWidget* parent = nullptr);

    /// "Filter".
    void openFilter();
    /// "Filter löschen": the whole list again.
    void clearFilter();
    /// "Fällige Prüfungen": asks for a number of days and narrows the filter to the devices due
    /// up to today plus that many.
    void showDue();
    /// "CSV-Tabelle": the list as shown into a file the user chooses.
    void exportCsv();
    /// What a "Listen" command runs, handed in by the program's window wiring so that the list
    /// knows no report window; a command without one is hidden.
    void setListCommand(ListCommand command, CommandRun run);
    /// A double-click: the current device in the device view.
    void openDevice();
    /// Ctrl+F: the search field, its text selected so the next scan replaces it.
    void focusSearch();
    /// A click on a column's header: sorted by it, by the engine; again: the other way.
    void sortByColumn(int column);
    /// Refuses while a filter is set, with a note, whichever way the window is asked to close.
    void done(int result) override;

    // "Suchen:", a device ID typed or scanned. Set to null first: the window's event filter sees
    // events before the field is made.
    QLineEdit* searchField = nullptr;
    QLabel* searchNote; // why the last search found nothing
    QLabel* customerLabel;
    QLabel* customerNumberLabel;
    QPushButton* filterButton;
    QLabel* filterActiveLabel;      // "Filter aktiv", shown while a filter is in force
    QPushButton* clearFilterButton; // shown with it
    QAction* summaryAction;         // "Listen" → "Prüfungsübersicht"
    QAction* quitAction;            // "Beenden"
    QAction* dueAction;             // "Listen" → "Fällige Prüfungen"
    QAction* csvAction;             // "Datenexport" → "CSV-Tabelle"
    QAction* protocolsAction;       // "Listen" → "PDF-Protokolle"
    QAction* labelsAction;          // "Listen" → "Prüfetiketten"
    DueMarkDelegate* dueMarks;
    FindingMarkDelegate* findingMarks; // the result column

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeaderPanel();
    void buildMenu();
    void showCustomer();
    void showFilterState();
    void runListCommand(ListCommand command);
    /// Typing: the first device whose ID starts with the text becomes current.
    void onSearchEdited(const QString& text);
    /// Enter (a scanner ends with it): the device with that ID in the device view, or a note
    /// beside the field, which stays ready for the next scan. With nothing typed, the current
    /// device, as Enter on its row.
    void onSearchEntered();

    DataModule& m_module;
    WindowSelection& m_selection;
    DeviceWindow& m_deviceWindow;
    DeviceListFilter m_filter;
    std::map<ListCommand, CommandRun> m_listCommands;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
