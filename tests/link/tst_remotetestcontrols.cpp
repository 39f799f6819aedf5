// The start of a remote test from the device view's test page, against a simulated tester on a
// pseudo-terminal: the viewed device's command, the remembered port and its settings, the port
// closed with the view.
#include "gui/Modal.h"
#include "link/RemoteTest.h"
#include "link/TesterLink.h"
#include "link/ui/PortSettingsDialog.h"
#include "link/ui/RemoteTestControls.h"
#include "link/ui/TestStatusPanel.h"
#include "support/SampleRecords.h"
#include "support/SimulatedTester.h"
#include "support/TestMain.h"
#include "support/windows/DeviceWindowsFixture.h"
#include "support/windows/ModalAnswers.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

class TestRemoteTestControls : public QObject, private DeviceWindowsFixture
{
    Q_OBJECT

    QTemporaryDir m_config;
    // The status panel is the UI that the remote test reports to. It is built before the test in
    // init and destroyed after it in cleanup.
    std::unique_ptr<TestStatusPanel> m_panel;
    std::unique_ptr<TesterLink> m_link;
    std::unique_ptr<RemoteTest> m_test;
    // The device window it is parented to owns it, so it is not deleted here.
    RemoteTestControls* m_controls = nullptr;

    // Each call builds a new control set over the same module, selection, link and test. Deleting
    // the given parent deletes it too.
    RemoteTestControls* newControls(QWidget* parent)
    {
        return new RemoteTestControls(*m_module, m_selection, *m_link, *m_test, parent);
    }

private slots:
    void initTestCase()
    {
        // The remembered port goes into a settings file of this run.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void init()
    {
        openWindows();
        // The panel's callback is empty: nothing in these tests reacts to it.
        m_panel = std::make_unique<TestStatusPanel>(*m_module, m_selection, [] {});
        m_link = std::make_unique<TesterLink>();
        m_test = std::make_unique<RemoteTest>(*m_link, *m_module, *m_panel);
        m_controls = newControls(m_deviceWindow.get());
        m_deviceWindow->addTestPageControls(m_controls);
    }
    void cleanup()
    {
        // The device window goes first and takes the controls with it while the test and link they
        // refer to still exist. The panel goes last, after the test that reports to it.
        m_deviceWindow.reset();
        m_test.reset();
        m_link.reset();
        m_panel.reset();
        closeWindows();
    }

    void startTheViewedDevice()
    {
        TesterRecord record = sampleStandardRecord();
        record.set_pid("815");
        SimulatedTester tester;
        tester.setScenario(SimulatedTester::finishedWith(record));
        pickDevice(1);
        ModalAnswers answers;
        // The handler gets the device window as the dialog run by Modal::exec below. Page 1 is the
        // test page, the one that holds the controls.
        answers.handleDialog([&](QDialog&) {
            m_deviceWindow->pages->setCurrentIndex(1);
            QVERIFY(m_controls->isVisible());
            QCOMPARE(m_controls->startButton->toolTip(), "neue Prüfung");
            // The port box takes free text, so the simulated tester's pseudo-terminal path becomes
            // the port for this start.
            m_controls->portBox->setCurrentText(tester.portPath());
            m_controls->startButton->click();
            QVERIFY(m_panel->isVisible());
            // QTRY keeps the event loop running until the tester's frame and final status have
            // come in and the result view is shown.
            QTRY_VERIFY(m_panel->resultView->isVisible());
            QCOMPARE(tester.startCommands().value(0), QByteArray("\x01,0,0,815,Bohrmaschine,\x04"));
            QVERIFY(m_link->isOpen());
            m_panel->closeButton->click();
        });
        Modal::exec(*m_deviceWindow);
        // Every prepared answer must have been used, which proves the dialog was really shown and
        // handled.
        QVERIFY(answers.allUsed());
        QVERIFY(!m_link->isOpen()); // closed with the view
        // The start stored its port as the remembered one in the settings file of this run.
        QCOMPARE(PortSettings::remembered().portName, tester.portPath());
        // The next view proposes the port of the last start.
        QWidget other;
        QCOMPARE(newControls(&other)->portBox->currentText(), tester.portPath());
    }

    void withoutAPortNothingStarts()
    {
        ModalAnswers answers;
        // The one expected message box, about the missing port, is answered with Ok so the test
        // does not block.
        answers.answerMessage(QMessageBox::Ok);
        pickDevice(1);
        m_controls->portBox->setCurrentText("");
        // startTest is called directly, without the button, with the port box empty.
        m_controls->startTest();
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY(!m_panel->isVisible());
    }

    // Settings chosen in "..." are remembered and used at the next opening.
    void portSettings()
    {
        ModalAnswers answers;
        answers.handleDialog([](QDialog& dialog) {
            auto& settings = static_cast<PortSettingsDialog&>(dialog);
            QCOMPARE(settings.baudRateBox->currentText(), "115200");
            settings.baudRateBox->setCurrentText("9600");
            settings.accept();
        });
        m_controls->portSettingsButton->click();
        // Accepting the dialog stores its settings at once, without any start.
        QCOMPARE(PortSettings::remembered().baudRate, 9600);
        // The baud rate goes back to 115200, the value seen at the start of this test, so later
        // tests that share the settings file find it unchanged.
        PortSettings reset = PortSettings::remembered();
        reset.baudRate = 115200;
        reset.remember();
    }
};

QX_TEST_MAIN(TestRemoteTestControls)
#include "tst_remotetestcontrols.moc"
