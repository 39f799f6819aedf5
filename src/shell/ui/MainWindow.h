#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class DataModule;
class QAction;
class QDialog;
class QLabel;
class QPushButton;
struct WindowSelection;

/// The main window: a strip at the top of the screen with the commands that open the lists, the
/// import, and the name of the connected database. Each time it becomes active it commits,
/// reconnects and reopens the data sets.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum class Command { DeviceList, Customers, DeviceTypes, Inspectors, Locations, Contractor };
    using WindowFactory = std::function<std::unique_ptr<QDialog>()>;

    /// Shows the database selection dialog, as the window's creation does.
    MainWindow(WindowSelection& selection, const QString& databaseFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The data module, created after the main window.
    void attach(DataModule& module) { m_module = &module; }
    /// The window a command opens, created afresh per call; commands without one are hidden.
    void setWindow(Command command, WindowFactory factory);
    /// What "Daten einlesen" runs.
    void setImport(std::function<void()> import);
    /// What "Anmelden..." runs; afterwards the window shows who is signed in.
    void setLogin(std::function<void()> login);

    /// Commits, reconnects to the selected database and reopens the data sets; closes the window
    /// when no database is selected. A failure is shown once; the commands that need the database
    /// stay disabled and the window's activation does not try again until the user chooses a
    /// database.
    void activateDatabase();
    /// Runs the activation unless it ran since the window last lost the focus.
    void ensureActivated();
    /// "Datenbank wählen...": the selection dialog; a confirmed choice is activated.
    void chooseDatabase();
    bool isDatabaseOpen() const { return m_database == DatabaseState::Open; }
    /// Runs a command as its button or menu entry does.
    void run(Command command);
    void runImport();
    void runLogin();
    /// "Datenbank prüfen...", "Datensicherung..." and "Wiederherstellen..." (shell/ui/DatabaseCareCommands.h);
    /// a restored database the user wants to work with becomes the current one.
    void checkDatabase();
    void backUpDatabase();
    void restoreDatabase();
    /// "Über QX Protokollsoftware...": the version, the engine's version and the database.
    void showAbout();
    /// Shows the signed-in inspector of the selection.
    void showSignedIn();

    QPushButton* deviceListButton;  // "Geräteliste"
    QPushButton* customersButton;   // "Kunden"
    QPushButton* deviceTypesButton; // "Gerätetypen"
    QPushButton* inspectorsButton;  // "Prüfer"
    QPushButton* locationsButton;   // "Standorte"
    QLabel* databaseLabel;
    QLabel* inspectorLabel; // the signed-in inspector's short name
    QAction* actionChooseDatabase;
    QAction* actionImport;
    QAction* actionLogin;
    QAction* actionCheckDatabase; // "Datenbank prüfen..."
    QAction* actionBackup;        // "Datensicherung..."
    QAction* actionRestore;       // "Wiederherstellen..."
    QAction* actionAbout;
    QAction* actionQuit;

    static constexpr int ClientHeight = 114;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void dockAtTop();
    void openWindow(Command command);
    void addCommandWidget(Command command, QWidget* widget);
    void addCommandAction(Command command, QAction* action);
    void setDatabaseState(bool open);

    WindowSelection& m_selection;
    DataModule* m_module = nullptr;
    std::map<Command, WindowFactory> m_windows;
    std::map<Command, QList<QWidget*>> m_commandWidgets; // buttons and menu entries per command
    std::map<Command, QList<QAction*>> m_commandActions;
    std::function<void()> m_import;
    std::function<void()> m_login;
    QString m_databaseFolder;
    bool m_active = false; // activation ran since the window last lost the focus
    // After a failed activation the window's focus no longer reconnects: the error box it shows
    // would take the focus and bring the next failure when it closes.
    enum class DatabaseState { NotTried, Open, Failed };
    DatabaseState m_database = DatabaseState::NotTried;
};
