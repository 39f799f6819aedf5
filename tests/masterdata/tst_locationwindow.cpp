// The location window on a real database, as chooser of the device view and as plain list:
// which row it starts on, what it hands back on each way out, and new and changed locations.
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "gui/WindowSelection.h"
#include "masterdata/ui/LocationWindow.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class TestLocationWindow : public QObject, private ModuleFixture
{
    Q_OBJECT

    WindowSelection m_selection;
    std::unique_ptr<LocationWindow> m_window;

    /// Shows the window with the location as the device's current one and runs the script in it.
    void choose(int currentLocationId, const std::function<void()>& script)
    {
        m_selection.currentLocationId = currentLocationId;
        m_selection.chosenLocationId = -1;
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) { script(); });
        Modal::exec(*m_window);
        QVERIFY(!m_window->isVisible());
    }
    int currentId() const { return m_module->locations.field("ID").asInteger(); }
    void press(DataNavigator::Button button) { m_window->navigator->button(button)->click(); }
    void typeInto(const QString& field, const QString& text)
    {
        m_window->edit(field)->setFocus();
        typeText(m_window->edit(field), text);
    }

private slots:
    void init()
    {
        createDatabase(deviceRows()); // locations 1, 3 and 4
        activate();
        m_window = std::make_unique<LocationWindow>(*m_module, m_selection, nullptr);
    }
    void cleanup()
    {
        m_window.reset();
        release();
        m_selection = WindowSelection();
    }

    // The row holding the current location is selected, found by its ID; "Übernehmen" hands
    // back the selected row's ID.
    void startsOnTheCurrentLocation_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selected");
        QTest::newRow("no location") << 0 << 1;
        QTest::newRow("after a deleted location") << 3 << 3;
        QTest::newRow("last") << 4 << 4;
        QTest::newRow("unknown") << 9 << 1;
    }
    void startsOnTheCurrentLocation()
    {
        QFETCH(int, current);
        QFETCH(int, selected);
        choose(current, [&] {
            QCOMPARE(currentId(), selected);
            QVERIFY(m_window->chooseAction->isVisible());
            QVERIFY(!m_window->quitAction->isVisible());
            m_window->chooseAction->trigger();
        });
        QCOMPARE(m_selection.chosenLocationId, selected);
    }

    void waysOutWithoutChoice_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Abbrechen") << "cancelAction";
        QTest::newRow("Escape") << "escape";
    }
    void waysOutWithoutChoice()
    {
        QFETCH(QString, way);
        choose(3, [&] {
            if (way == "escape")
                QTest::keyClick(m_window.get(), Qt::Key_Escape);
            else
                m_window->findChild<QAction*>(way)->trigger();
        });
        QCOMPARE(m_selection.chosenLocationId, 0);
    }

    void navigatorMovesOneRow()
    {
        choose(1, [&] {
            press(DataNavigator::Next);
            QCOMPARE(currentId(), 3);
            press(DataNavigator::Next);
            QCOMPARE(currentId(), 4);
            press(DataNavigator::Prior);
            QCOMPARE(currentId(), 3);
            emit m_window->grid->doubleClicked(m_window->grid->model()->index(1, 0));
        });
        QCOMPARE(m_selection.chosenLocationId, 3);
    }

    // A new location gets the highest ID plus 1, is chosen at once and closes the window; the
    // next use chooses as usual.
    void newLocationIsChosen()
    {
        choose(3, [&] {
            press(DataNavigator::Insert);
            QVERIFY(m_window->entryPanel->isVisible());
            QCOMPARE(m_window->idLabel->text(), "5");
            typeInto("ORT", "Büro");
            typeInto("RAUM", "12");
            m_window->panelOkButton->click();
        });
        QCOMPARE(m_selection.chosenLocationId, 5);
        QCOMPARE(committed("SELECT ORT FROM T_ORT WHERE ID = 5"), QStringList{"Büro"});

        choose(4, [&] { m_window->chooseAction->trigger(); });
        QCOMPARE(m_selection.chosenLocationId, 4);
    }

    void newLocationCancelled_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("panel") << "panelCancelButton";
        QTest::newRow("menu") << "cancelAction";
    }
    void newLocationCancelled()
    {
        QFETCH(QString, way);
        choose(3, [&] {
            press(DataNavigator::Insert);
            typeInto("ORT", "verworfen");
            if (QAction* action = m_window->findChild<QAction*>(way))
                action->trigger();
            else
                m_window->findChild<QPushButton*>(way)->click();
        });
        QCOMPARE(m_selection.chosenLocationId, 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM T_ORT"), QStringList{"3"});
        // What was left unfinished does not turn the next choice into none.
        choose(3, [&] { m_window->chooseAction->trigger(); });
        QCOMPARE(m_selection.chosenLocationId, 3);
    }

    void editInThePanel()
    {
        choose(4, [&] {
            press(DataNavigator::Edit);
            QVERIFY(m_window->entryPanel->isVisible());
            QCOMPARE(m_window->edit("ORT")->text(), "Lager");
            typeInto("ETAGE", "1");
            m_window->panelOkButton->click();
        });
        QCOMPARE(m_selection.chosenLocationId, 4);
        QCOMPARE(committed("SELECT ETAGE FROM T_ORT WHERE ID = 4"), QStringList{"UG1"});
    }

    // Opened from the main window it is a list: "Beenden" instead of "Übernehmen"; a new location
    // also closes it.
    void plainList()
    {
        choose(LocationWindow::PlainList, [&] {
            QVERIFY(!m_window->chooseAction->isVisible());
            QVERIFY(m_window->quitAction->isVisible());
            press(DataNavigator::Insert);
            typeInto("ORT", "Werkstatt");
            m_window->panelOkButton->click();
        });
        QCOMPARE(committed("SELECT ORT FROM T_ORT WHERE ID = 5"), QStringList{"Werkstatt"});
    }
};

QX_TEST_MAIN(TestLocationWindow)
#include "tst_locationwindow.moc"
