/*
 * Builds a strip docked to the top of the screen whose buttons and "Tabellen" entries open list
 * windows through per-command factories, and keeps the selected database connected through the
 * attached data module. Commands start hidden and appear only once setWindow gives them a factory,
 * and setDatabaseState enables or disables them together. The activation reruns when the window
 * regains the focus, after each list window closes, and after a database is chosen or restored.
 * m_active and m_database guard these reruns, and a failed activation stops the automatic ones
 * until a database is chosen again.
 */
#include "shell/ui/MainWindow.h"

#include "data/DataModule.h"
#include "data/KeySequence.h"
#include "data/NormLookup.h"
#include "data/SealTables.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "shell/EngineVersion.h"
#include "shell/ui/AboutDialog.h"
#include "shell/ui/DatabaseCareCommands.h"
#include "shell/ui/DatabaseSelectionDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

MainWindow::MainWindow(WindowSelection& selection, const QString& databaseFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_selection(selection)
    , m_databaseFolder(databaseFolder)
{
    setObjectName("MainWindow");
    setWindowTitle("Kolvar Protokollsoftware QX prima / varia");
    buildControls();
    buildMenus();
    dockAtTop();
    // Every command starts without a factory, so all buttons and menu entries stay hidden until
    // setWindow registers one.
    for (const Command c : {Command::DeviceList, Command::Customers, Command::DeviceTypes, Command::Inspectors,
                            Command::Locations, Command::Contractor})
        setWindow(c, {});

    // Runs before the window is shown and before any data module is attached, so the choice is
    // only written into the selection and is connected by a later activation.
    DatabaseSelectionDialog dialog(m_selection.databasePath, databaseFolder, nullptr, &m_selection.serverLogin);
    Modal::exec(dialog);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("commandPanel");
    auto* grid = new QGridLayout(panel);
    auto* row = new QHBoxLayout;
    // Each button is registered under its command so setWindow can hide it and setDatabaseState
    // can disable it; Contractor gets no button, only a menu entry.
    const auto makeButton = [&](const char* name, const QString& caption, Command command) {
        auto* button = new QPushButton(caption, panel);
        button->setObjectName(name);
        button->setMinimumSize(130, 48);
        row->addWidget(button);
        addCommandWidget(command, button);
        connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
        return button;
    };
    deviceListButton = makeButton("deviceListButton", "Geräteliste", Command::DeviceList);
    customersButton = makeButton("customersButton", "Kunden", Command::Customers);
    deviceTypesButton = makeButton("deviceTypesButton", "Gerätetypen", Command::DeviceTypes);
    inspectorsButton = makeButton("inspectorsButton", "Prüfer", Command::Inspectors);
    locationsButton = makeButton("locationsButton", "Standorte", Command::Locations);
    row->addStretch();
    grid->addLayout(row, 0, 0, 1, 2);
    auto* databaseCaption = new QLabel("Datenbank:", panel);
    databaseCaption->setObjectName("databaseCaption");
    databaseLabel = new QLabel(panel);
    databaseLabel->setObjectName("databaseLabel");
    grid->addWidget(databaseCaption, 1, 0);
    grid->addWidget(databaseLabel, 1, 1);
    auto* inspectorCaption = new QLabel("Angemeldet:", panel);
    inspectorCaption->setObjectName("inspectorCaption");
    inspectorLabel = new QLabel("niemand", panel);
    inspectorLabel->setObjectName("inspectorLabel");
    grid->addWidget(inspectorCaption, 1, 2);
    grid->addWidget(inspectorLabel, 1, 3);
    grid->setColumnStretch(1, 1);
    setCentralWidget(panel);
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu("Datei");
    actionChooseDatabase = file->addAction("Datenbank wählen...", this, &MainWindow::chooseDatabase);
    actionChooseDatabase->setObjectName("actionChooseDatabase");
    actionImport = file->addAction("Daten einlesen", this, &MainWindow::runImport);
    actionImport->setObjectName("actionImport");
    actionLogin = file->addAction("Anmelden...", this, &MainWindow::runLogin);
    actionLogin->setObjectName("actionLogin");
    file->addSeparator();
    actionCheckDatabase = file->addAction("Datenbank prüfen...", this, &MainWindow::checkDatabase);
    actionCheckDatabase->setObjectName("actionCheckDatabase");
    actionBackup = file->addAction("Datensicherung...", this, &MainWindow::backUpDatabase);
    actionBackup->setObjectName("actionBackup");
    actionRestore = file->addAction("Wiederherstellen...", this, &MainWindow::restoreDatabase);
    actionRestore->setObjectName("actionRestore");
    file->addSeparator();
    actionAbout = file->addAction("Über QX Protokollsoftware...", this, &MainWindow::showAbout);
    actionAbout->setObjectName("actionAbout");
    // Quitting goes through close, and so through closeEvent, which ends the whole program.
    actionQuit = file->addAction("Beenden", this, &QWidget::close);
    actionQuit->setObjectName("actionQuit");

    QMenu* tables = menuBar()->addMenu("Tabellen");
    const auto addEntry = [&](const QString& text, Command command) {
        QAction* action = tables->addAction(text, this, [this, command] { run(command); });
        addCommandAction(command, action);
    };
    addEntry("Auftragnehmer", Command::Contractor);
    addEntry("Kundenliste", Command::Customers);
    addEntry("Prüferliste", Command::Inspectors);
    addEntry("Geräteliste", Command::DeviceList);
    addEntry("Standorte", Command::Locations);
}

void MainWindow::dockAtTop()
{
    const QRect area = screen()->availableGeometry();
    // The height is the 114-pixel client area plus the menu bar, for example 114 + 22 = 136 when
    // the menu bar asks for 22; the fixed height keeps the full-width strip from being resized
    // vertically.
    const int height = ClientHeight + menuBar()->sizeHint().height();
    setGeometry(area.x(), area.y(), area.width(), height);
    setFixedHeight(height);
}

void MainWindow::addCommandWidget(Command command, QWidget* widget)
{
    m_commandWidgets[command] << widget;
}

void MainWindow::addCommandAction(Command command, QAction* action)
{
    m_commandActions[command] << action;
}

void MainWindow::setWindow(Command command, WindowFactory factory)
{
    // An empty factory both clears the entry and hides the command's button and menu entries,
    // which is how the constructor hides every command.
    const bool available = bool(factory);
    m_windows[command] = std::move(factory);
    for (QWidget* w : m_commandWidgets[command])
        w->setVisible(available);
    for (QAction* a : m_commandActions[command])
        a->setVisible(available);
}

void MainWindow::setImport(std::function<void()> import)
{
    m_import = std::move(import);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The program ends with its main window, even while the import's progress window is open.
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only activation changes matter: losing the focus clears m_active so that the next gain
    // reruns the activation, and gaining it runs the activation unless it has already run.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_active = false;
    } else {
        ensureActivated();
    }
}

void MainWindow::activateDatabase()
{
    // With no database path selected, the window closes and closeEvent quits the program.
    if (m_selection.databasePath.isEmpty()) {
        close();
        return;
    }
    if (!m_module)
        return;
    // Any step that throws leaves the database marked Failed, which also stops ensureActivated
    // from retrying on every focus change.
    try {
        m_module->database.setServerLogin(m_selection.serverLogin);
        m_module->activate(m_selection.databasePath, DataModule::OlderSchema::Update);
        // The desktop program writes: a database of an older version gets its key sequences now.
        m_module->database.keys().ensureSequences();
        normlookup::addMissingRows(m_module->database);
        // And its seal tables, its stored tests sealed once, as they are now.
        sealtables::ensure(m_module->database);
    } catch (const std::exception& e) {
        setDatabaseState(false);
        showError(this, e);
        return;
    }
    setDatabaseState(true);
    const QString& path = m_selection.databasePath;
    // Shows only the part after the last slash: "/a/b/x.db" shows "x.db", and a path without a
    // slash shows whole because lastIndexOf returns -1.
    databaseLabel->setText(path.mid(path.lastIndexOf(u'/') + 1));
}

void MainWindow::setDatabaseState(bool open)
{
    m_database = open ? DatabaseState::Open : DatabaseState::Failed;
    for (auto& [command, widgets] : m_commandWidgets)
        for (QWidget* w : std::as_const(widgets))
            w->setEnabled(open);
    for (auto& [command, actions] : m_commandActions)
        for (QAction* a : std::as_const(actions))
            a->setEnabled(open);
    // Choosing a database, restoring, the about box and quitting stay enabled, so a failed
    // database can be replaced.
    actionImport->setEnabled(open);
    actionLogin->setEnabled(open);
    actionCheckDatabase->setEnabled(open);
    actionBackup->setEnabled(open);
}

void MainWindow::chooseDatabase()
{
    // "Abbrechen" here keeps the program running on what it had.
    QString chosen = m_selection.databasePath;
    DatabaseSelectionDialog dialog(chosen, m_databaseFolder, this, &m_selection.serverLogin);
    if (Modal::exec(dialog) != QDialog::Accepted || chosen.isEmpty())
        return;
    m_selection.databasePath = chosen;
    // Setting m_active first keeps the focus that returns after the dialog from running the
    // activation a second time; the direct call also retries after an earlier failure.
    m_active = true;
    activateDatabase();
}

void MainWindow::run(Command command)
{
    if (command == Command::Locations)
        m_selection.currentLocationId = 255;
    openWindow(command);
}

void MainWindow::openWindow(Command command)
{
    const WindowFactory& factory = m_windows[command];
    if (!factory)
        return;
    // The location window is also a chooser for the device view; it leaves the main window as it is.
    const bool minimise = command != Command::Locations;
    m_active = false; // the window takes the focus
    if (minimise)
        showMinimized();
    {
        // The window is built afresh and destroyed at the end of this block, before the main
        // window is restored, so no list outlives its run.
        const std::unique_ptr<QDialog> window = factory();
        Modal::exec(*window);
    }
    if (minimise)
        showNormal();
    activateWindow();
    // m_active was cleared above, so this reruns the activation after every window unless the
    // database has failed; it does not rely on the window system reporting the regained focus.
    ensureActivated();
}

void MainWindow::ensureActivated()
{
    // The window system reports the focus late or, without a window manager, not at all.
    if (!m_active && m_database != DatabaseState::Failed) {
        // Set before the call, so an activation event raised during the activation, for example by
        // an error box, does not start it again.
        m_active = true;
        activateDatabase();
    }
}

void MainWindow::runImport()
{
    if (m_import)
        m_import();
}

void MainWindow::setLogin(std::function<void()> login)
{
    m_login = std::move(login);
}

void MainWindow::runLogin()
{
    if (m_login)
        m_login();
    // Runs even when no login callback is set or the login was cancelled, so the label always
    // matches the selection.
    showSignedIn();
}

void MainWindow::checkDatabase()
{
    databasecare::checkDatabase(this, m_selection.databasePath, m_selection.serverLogin);
}

void MainWindow::backUpDatabase()
{
    databasecare::backUp(this, m_selection.databasePath, m_selection.serverLogin);
}

void MainWindow::restoreDatabase()
{
    // An empty result leaves everything as it is; otherwise the restored path becomes current and
    // is activated at once, as in chooseDatabase.
    const QString restored = databasecare::restore(this, m_databaseFolder);
    if (restored.isEmpty())
        return;
    m_selection.databasePath = restored;
    m_active = true;
    activateDatabase();
}

void MainWindow::showAbout()
{
    QString engine;
    // The engine version stays empty unless a module is attached and the last activation
    // succeeded.
    if (m_module && isDatabaseOpen()) {
        // The box says what it can; a connection lost since the activation shows as none.
        try {
            engine = engineVersion(m_module->database);
        } catch (const std::exception&) { }
    }
    AboutDialog about(engine, m_selection.databasePath, this);
    Modal::exec(about);
}

void MainWindow::showSignedIn()
{
    // An inspector id of 0 counts as nobody signed in, whatever key the selection holds.
    const bool signedIn = m_selection.signedInInspectorId != 0;
    inspectorLabel->setText(signedIn ? m_selection.signedInInspectorKey : QStringLiteral("niemand"));
}
