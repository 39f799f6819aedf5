/*
 * Builds the main window as a fixed-height strip docked at the top of the screen. Its buttons and
 * "Tabellen" entries each run a Command through a registered window factory, and a command's
 * controls stay hidden while it has no factory. The constructor runs the database selection
 * modally before the window is shown, which fills the shared path. Every gain of activation goes
 * through FormActivate, whether the window system reports it or ensureActivated forces it after a
 * window closes. FormActivate activates the data module on that path, or closes the window, and so
 * quits the program, when the selection left the path empty.
 */
#include "shell/ui/Form1.h"

#include "data/DataModule2.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "shell/SharedValues.h"
#include "shell/ui/FrmSelDb.h"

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

Form1::Form1(SharedValues& shared, const QString& databaseFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_shared(shared)
{
    setObjectName("Form1");
    setWindowTitle("Kolvar Protokollsoftware QX prima / varia");
    buildControls();
    buildMenus();
    dockAtTop();
    // All six commands start without a factory, so their buttons and menu entries stay hidden
    // until setWindow supplies one.
    for (const Command c : {Command::DeviceList, Command::Customers, Command::DeviceTypes, Command::Testers,
                            Command::Locations, Command::Contractor})
        setWindow(c, {});

    // The selection runs here, before the window is shown, so the path is set or emptied by the
    // time the first activation reaches FormActivate.
    FrmSelDb selection(m_shared.selectedDatabasePath, databaseFolder);
    Modal::exec(selection);
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* grid = new QGridLayout(panel);
    auto* row = new QHBoxLayout;
    // Each button is registered under its command, so setWindow hides or shows it together with
    // the menu entries of the same command.
    const auto makeButton = [&](const char* name, const QString& caption, Command command) {
        auto* button = new QPushButton(caption, panel);
        button->setObjectName(name);
        button->setMinimumSize(130, 48);
        row->addWidget(button);
        addCommandWidget(command, button);
        connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
        return button;
    };
    Button1 = makeButton("Button1", "Geräteliste", Command::DeviceList);
    Button2 = makeButton("Button2", "Kunden", Command::Customers);
    Button3 = makeButton("Button3", "Gerätetypen", Command::DeviceTypes);
    Button4 = makeButton("Button4", "Prüfer", Command::Testers);
    Button5 = makeButton("Button5", "Standorte", Command::Locations);
    row->addStretch();
    grid->addLayout(row, 0, 0, 1, 2);
    auto* label1 = new QLabel("Datenbank:", panel);
    label1->setObjectName("Label1");
    Label2 = new QLabel(panel);
    Label2->setObjectName("Label2");
    grid->addWidget(label1, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->setColumnStretch(1, 1);
    setCentralWidget(panel);
}

void Form1::buildMenus()
{
    QMenu* file = menuBar()->addMenu("Datei");
    actionImport = file->addAction("Daten einlesen", this, &Form1::runImport);
    actionImport->setObjectName("actionImport");
    // Closing the main window ends the program through closeEvent.
    actionQuit = file->addAction("Beenden", this, &QWidget::close);
    actionQuit->setObjectName("actionQuit");

    QMenu* tables = menuBar()->addMenu("Tabellen");
    const auto addEntry = [&](const QString& text, Command command) {
        QAction* action = tables->addAction(text, this, [this, command] { run(command); });
        addCommandAction(command, action);
    };
    // Contractor is reachable only from this menu, while DeviceTypes has only a button.
    addEntry("Auftragnehmer", Command::Contractor);
    addEntry("Kundenliste", Command::Customers);
    addEntry("Prüferliste", Command::Testers);
    addEntry("Geräteliste", Command::DeviceList);
    addEntry("Standorte", Command::Locations);
}

void Form1::dockAtTop()
{
    const QRect area = screen()->availableGeometry();
    // The menu bar's height is added to the client area, e.g. a ClientHeight of 80 and a 24-pixel
    // menu bar give 104. The fixed height keeps the strip from being resized.
    const int height = ClientHeight + menuBar()->sizeHint().height();
    setGeometry(area.x(), area.y(), area.width(), height);
    setFixedHeight(height);
}

void Form1::addCommandWidget(Command command, QWidget* widget)
{
    m_commandWidgets[command] << widget;
}

void Form1::addCommandAction(Command command, QAction* action)
{
    m_commandActions[command] << action;
}

void Form1::setWindow(Command command, WindowFactory factory)
{
    // An empty factory hides the command's controls, and a later call with a real one shows them
    // again. A command with no registered controls just hides or shows nothing.
    const bool available = bool(factory);
    m_windows[command] = std::move(factory);
    for (QWidget* w : m_commandWidgets[command])
        w->setVisible(available);
    for (QAction* a : m_commandActions[command])
        a->setVisible(available);
}

void Form1::setImport(std::function<void()> import)
{
    m_import = std::move(import);
}

void Form1::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The program ends with its main window, even while the import's progress window is open.
    QCoreApplication::quit();
}

void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // m_active limits FormActivate to one call per gain of activation. Losing activation clears
    // the flag, and regaining it while the flag is clear runs FormActivate once. ensureActivated
    // sets the same flag, so a late report from the system does not run it twice.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_active = false;
    } else if (!m_active) {
        m_active = true;
        FormActivate();
    }
}

void Form1::FormActivate()
{
    // An empty path means the selection was cancelled, and closing the window quits the program
    // through closeEvent.
    if (m_shared.selectedDatabasePath.isEmpty()) {
        close();
        return;
    }
    // Without a data module nothing is activated and the database label keeps its text.
    if (!m_module)
        return;
    try {
        m_module->activate(m_shared.selectedDatabasePath);
    } catch (const std::exception& e) {
        // A failed activation is shown and the label keeps the previous name.
        showError(this, e);
        return;
    }
    const QString& path = m_shared.selectedDatabasePath;
    // Only the file name is shown: "/daten/kunde.fdb" gives "kunde.fdb". A path without a slash
    // gives lastIndexOf -1, so mid(0) keeps the whole path.
    Label2->setText(path.mid(path.lastIndexOf(u'/') + 1));
}

void Form1::run(Command command)
{
    // The shared location id is set on every run of this command, from the button and from the
    // menu entry alike.
    if (command == Command::Locations)
        m_shared.currentLocationId = 255;
    openWindow(command);
}

void Form1::openWindow(Command command)
{
    const WindowFactory& factory = m_windows[command];
    // A command without a factory does nothing; its controls are hidden as well.
    if (!factory)
        return;
    // The location window is also a chooser for the device view; it leaves the main window as it is.
    const bool minimise = command != Command::Locations;
    m_active = false; // the window takes the focus
    if (minimise)
        showMinimized();
    {
        // The dialog lives in its own scope, so it is destroyed before the main window is
        // restored.
        const std::unique_ptr<QDialog> window = factory();
        Modal::exec(*window);
    }
    if (minimise)
        showNormal();
    // Because m_active was cleared before the dialog, ensureActivated runs FormActivate again,
    // which reactivates the module on the selected path after each window closes.
    activateWindow();
    ensureActivated();
}

void Form1::ensureActivated()
{
    // The window system reports the focus late or, without a window manager, not at all.
    if (!m_active) {
        m_active = true;
        FormActivate();
    }
}

void Form1::runImport()
{
    // Without a registered import the "Daten einlesen" entry does nothing.
    if (m_import)
        m_import();
}
