/*
 * Builds the device view's row of remote-test controls and ties them to the tester link and the
 * remote test. The editable port box is filled from the machine's serial ports at construction and
 * then on a timer that runs only while the controls are shown. A filter on the enclosing top-level
 * window closes the link when that window hides. Starting a test takes the remembered line
 * settings with the port name from the box, closes the link only if those settings changed,
 * remembers them, finds the selected device in the device list and hands that row to the remote
 * test.
 */
#include "link/ui/RemoteTestControls.h"

#include "data/DataModule.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "link/RemoteTest.h"
#include "link/TesterLink.h"
#include "link/ui/PortSettingsDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSerialPortInfo>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {
// Linux tells windows nothing when an adapter is plugged in or pulled.
constexpr int RefreshMs = 2000;

bool isUsbPort(const QSerialPortInfo& port)
{
    // A vendor ID reported by the system counts as USB; without one, only the Linux names ttyUSB
    // and ttyACM do.
    return port.hasVendorIdentifier() || port.portName().startsWith("ttyUSB") || port.portName().startsWith("ttyACM");
}

QString proposedPort()
{
    // A remembered name wins even when that port is not listed right now, so the box keeps
    // offering it.
    const QString remembered = PortSettings::remembered().portName;
    if (!remembered.isEmpty())
        return remembered;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        if (isUsbPort(port))
            return port.portName();
    // With ttyS0 and ttyUSB0 listed the loop returns ttyUSB0; with only ttyS0 the fallback returns
    // it; with no ports the proposal is empty.
    return ports.isEmpty() ? QString() : ports.first().portName();
}
}

RemoteTestControls::RemoteTestControls(DataModule& module, WindowSelection& selection, TesterLink& link,
                                       RemoteTest& test, QWidget* parent)
    : QWidget(parent)
    , m_module(module)
    , m_selection(selection)
    , m_link(link)
    , m_test(test)
    , m_refresh(new QTimer(this))
{
    setObjectName("remoteTestControls");
    startButton = new QToolButton(this);
    startButton->setObjectName("startTestButton");
    startButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    startButton->setText("Prüfung starten");
    startButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    startButton->setToolTip("neue Prüfung");
    portBox = new QComboBox(this);
    portBox->setObjectName("portBox");
    // A port the machine does not list (a pseudo-terminal, a device by its full path) is typed in.
    portBox->setEditable(true);
    portBox->setMinimumContentsLength(16);
    portSettingsButton = new QToolButton(this);
    portSettingsButton->setObjectName("portSettingsButton");
    portSettingsButton->setText("...");
    portSettingsButton->setToolTip("Schnittstelle einstellen");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(startButton);
    row->addSpacing(12);
    row->addWidget(new QLabel("Schnittstelle:", this));
    row->addWidget(portBox);
    row->addWidget(portSettingsButton);
    row->addStretch();

    // The list is filled before the proposal is set, so a proposed name that is listed selects its
    // item; an unlisted one stays as typed text.
    refreshPorts();
    portBox->setCurrentText(proposedPort());
    // The timer is only configured here; showEvent starts it and hideEvent stops it.
    m_refresh->setInterval(RefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &RemoteTestControls::refreshPorts);
    connect(startButton, &QToolButton::clicked, this, &RemoteTestControls::startTest);
    connect(portSettingsButton, &QToolButton::clicked, this, &RemoteTestControls::editPortSettings);
}

void RemoteTestControls::refreshPorts()
{
    // Read before any clearing, because clear() would empty the editable text.
    const QString chosen = portBox->currentText();
    QStringList names;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        names << port.portName();
    QStringList shown;
    for (int i = 0; i < portBox->count(); ++i)
        shown << portBox->itemText(i);
    // Rebuilding only on a change leaves the text being typed and an open popup alone on every
    // quiet tick; the blocker keeps clear() and addItems() from emitting the box's change signals.
    if (names != shown) {
        const QSignalBlocker quiet(portBox);
        portBox->clear();
        portBox->addItems(names);
    }
    // Put back even when that port has vanished, so an unplugged adapter's name stays chosen until
    // it returns.
    portBox->setCurrentText(chosen);
}

void RemoteTestControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshPorts();
    m_refresh->start();
    // window() can change when the controls are reparented; the filter moves to the new top-level
    // window so only the window they sit in closes the link.
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
}

void RemoteTestControls::hideEvent(QHideEvent* event)
{
    m_refresh->stop();
    QWidget::hideEvent(event);
}

bool RemoteTestControls::eventFilter(QObject* watched, QEvent* event)
{
    // The view that offers the start owns the port: closing it ends the line to the tester.
    if (watched == m_watchedWindow && event->type() == QEvent::Hide)
        m_link.close();
    // The filter never consumes the event; the Hide still reaches the window.
    return QWidget::eventFilter(watched, event);
}

void RemoteTestControls::editPortSettings()
{
    // The dialog opens on the remembered line settings but with the port currently in the box.
    PortSettings current = PortSettings::remembered();
    current.portName = portBox->currentText();
    PortSettingsDialog dialog(current, this);
    // Cancelling leaves both the remembered settings and the open link as they were.
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    dialog.settings().remember();
    // The new settings take effect at the next opening.
    m_link.close();
}

void RemoteTestControls::startTest()
{
    PortSettings settings = PortSettings::remembered();
    // Trimmed, so a name of blanks alone counts as no port.
    settings.portName = portBox->currentText().trimmed();
    if (settings.portName.isEmpty()) {
        Modal::error(this, "Es ist keine Schnittstelle gewählt. Bitte die Schnittstelle des Testers wählen.");
        return;
    }
    // An open link with identical settings stays open across starts; any difference closes it so
    // the new settings apply when it opens again.
    if (!(settings == m_link.portSettings()))
        m_link.close();
    m_link.setPortSettings(settings);
    // Remembered before the device lookup, so the port is kept even if the start stops below.
    settings.remember();
    DataSet& devices = m_module.deviceList;
    bool found = false;
    // A failed read stops the start; found stays false unless locate succeeds.
    if (!runShowingErrors(this, "Das Gerät konnte nicht gelesen werden.", [&] {
            devices.first();
            found = devices.locate("ID", m_selection.selectedDatenId);
        }))
        return;
    if (!found) {
        Modal::error(this, "Das Gerät ist nicht mehr in der Geräteliste; die Prüfung wird nicht gestartet.");
        return;
    }
    // After a successful locate the list's current row is the selected device, which is what the
    // start device is taken from.
    m_test.start(StartDevice::fromDeviceList(devices));
}
