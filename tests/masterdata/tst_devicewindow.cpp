// The device view on a real database: location and device-type changes through the device list,
// the reset to the default location, and the page of the device's tests.
#include "gui/DataGrid.h"
#include "masterdata/DeviceListFilter.h"
#include "masterdata/ui/DeviceTypeListWindow.h"
#include "reports/ui/LabelPrinting.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "support/TestMain.h"
#include "support/windows/DeviceWindowsFixture.h"
#include "support/windows/ModalAnswers.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

class TestDeviceWindow : public QObject, private DeviceWindowsFixture
{
    Q_OBJECT

    /// Shows the device view on the device as the device list does and runs the script in it;
    /// the script queues the answers to the windows it opens in `answers`.
    void inView(int datenId, ModalAnswers& answers, const std::function<void()>& script)
    {
        pickDevice(datenId);
        answers.handleDialog([&](QDialog&) { script(); });
        Modal::exec(*m_deviceWindow);
        QVERIFY(answers.allUsed());
    }
    void inView(int datenId, const std::function<void()>& script)
    {
        ModalAnswers answers;
        inView(datenId, answers, script);
    }
    QString storedLocation(int datenId)
    {
        return committed(QString("SELECT ID_ORT FROM T_DATEN WHERE ID = %1").arg(datenId)).value(0);
    }

private slots:
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    // The chooser's answer decides: another location is stored and shown at once, no choice or
    // the same location writes nothing.
    void changeLocation_data()
    {
        QTest::addColumn<int>("chosenRow"); // -1: "Abbrechen"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownPlace");
        QTest::addColumn<bool>("posted"); // a post reads the device list again
        QTest::newRow("another location") << 2 << "4"
                                          << "Lager" << true;
        QTest::newRow("cancelled") << -1 << "3"
                                   << "Backstube" << false;
        QTest::newRow("the same location") << 1 << "3"
                                           << "Backstube" << false;
    }
    void changeLocation()
    {
        QFETCH(int, chosenRow);
        pickDevice(1);
        QSignalSpy rereads(&m_module->deviceList, &DataSet::reset);
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            answers.handleDialog([&](QDialog&) {
                QCOMPARE(m_selection.currentLocationId, 3);
                QCOMPARE(m_locationChooser->grid->currentIndex().row(), 1); // location 3, after deleted 2
                if (chosenRow < 0) {
                    m_locationChooser->cancelAction->trigger();
                    return;
                }
                m_locationChooser->grid->selectRow(chosenRow);
                m_locationChooser->chooseAction->trigger();
            });
            m_deviceWindow->locationButton->click();
            QTEST(m_deviceWindow->field("ORT")->text(), "shownPlace");
            QCOMPARE(m_deviceWindow->field("PID")->text(), "815");
        });
        Modal::exec(*m_deviceWindow);
        QTEST(!rereads.isEmpty(), "posted");
        QCOMPARE(m_module->deviceList.field("ID").asInteger(), 1); // the list stays on the device
        QTEST(storedLocation(1), "stored");
    }

    void resetLocationEvenWhenDefault_data()
    {
        QTest::addColumn<int>("datenId");
        QTest::newRow("location 3") << 1;
        QTest::newRow("already location 1") << 2;
    }
    void resetLocationEvenWhenDefault()
    {
        QFETCH(int, datenId);
        QSignalSpy rereads(&m_module->deviceList, &DataSet::reset);
        inView(datenId, [this] {
            m_deviceWindow->resetLocationButton->click();
            QCOMPARE(m_deviceWindow->field("ORT")->text(), QString());
        });
        QVERIFY(!rereads.isEmpty()); // posted, also when nothing changed
        QCOMPARE(storedLocation(datenId), "1");
    }

    void changeDeviceType_data()
    {
        QTest::addColumn<int>("typeRow"); // -1: closed without choosing
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("another type") << 2 << "3"
                                      << "Wasserkocher";
        QTest::newRow("no choice") << -1 << "2"
                                   << "Bohrmaschine";
    }
    void changeDeviceType()
    {
        QFETCH(int, typeRow);
        ModalAnswers answers;
        inView(1, answers, [&] {
            answers.handleDialog([&](QDialog& dialog) {
                auto& list = static_cast<DeviceTypeListWindow&>(dialog);
                if (typeRow >= 0) {
                    list.grid()->selectRow(typeRow);
                    emit list.grid()->clicked(list.grid()->model()->index(typeRow, 0));
                }
                list.accept();
            });
            m_deviceWindow->deviceTypeButton->click();
            QTEST(m_deviceWindow->field("GERAETEBEZ")->text(), "shown");
        });
        QTEST(committed("SELECT ID_DEV FROM T_DATEN WHERE ID = 1").value(0), "stored");
    }

    // With a filter on the list that no longer takes the device, the view says so and closes
    // instead of showing whichever device the list now stands on.
    void deviceLeavesTheFilteredList()
    {
        DeviceListFilter filter;
        FilterCondition april;
        april.kind = FilterCondition::Kind::Range;
        april.from = "1.4.2024";
        april.to = "30.4.2024";
        filter.setCondition(3, april); // "nächste Prüfung": device 1 only
        filter.applyTo(m_module->deviceList);
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        inView(1, answers, [&] {
            answers.handleDialog([&](QDialog& dialog) {
                auto& list = static_cast<DeviceTypeListWindow&>(dialog);
                list.grid()->selectRow(2); // type 3, 730 days
                emit list.grid()->clicked(list.grid()->model()->index(2, 0));
                list.accept();
            });
            m_deviceWindow->deviceTypeButton->click();
            QVERIFY(!m_deviceWindow->isVisible());
        });
        QVERIFY(answers.messages().value(0).text.startsWith("Die Änderung ist gespeichert."));
        QCOMPARE(committed("SELECT ID_DEV FROM T_DATEN WHERE ID = 1").value(0), "3");
    }

    // The page of tests shows the device's tests only, oldest first, numbered by device and index,
    // also for a device ID stored with trailing blanks; afterwards every test is read again.
    void testPage_data()
    {
        QTest::addColumn<int>("datenId");
        QTest::addColumn<QStringList>("protocols");
        QTest::newRow("three tests") << 1 << QStringList{"815.1", "815.2", "815.3"};
        QTest::newRow("trailing blanks") << 6 << QStringList{"77  .1"};
        QTest::newRow("no test") << 4 << QStringList{};
    }
    void testPage()
    {
        QFETCH(int, datenId);
        QFETCH(QStringList, protocols);
        const int allTests = m_module->deviceTests.recordCount();
        inView(datenId, [&] {
            QCOMPARE(m_deviceWindow->pages->currentIndex(), 0);
            m_deviceWindow->pages->setCurrentIndex(1);
            QAbstractItemModel* model = m_deviceWindow->testGrid->model();
            QStringList shown;
            for (int row = 0; row < model->rowCount(); ++row)
                shown << model->index(row, 0).data().toString();
            QCOMPARE(shown, protocols);
            QVERIFY(m_deviceWindow->testGrid->isColumnHidden(7));
            QVERIFY(m_deviceWindow->testGrid->isColumnHidden(8));
        });
        QCOMPARE(m_deviceWindow->pages->currentIndex(), 0);
        QVERIFY(!m_module->showsViewedDeviceTests());
        QCOMPARE(m_module->deviceTests.recordCount(), allTests);
    }

    // "P-Ergebnis" shows each test's result as text, a failed test (no result code) too.
    void testPageShowsEachResult()
    {
        m_db->exec({"UPDATE T_PDATEN SET POK = NULL WHERE ID = 2"});
        reactivate();
        inView(1, [&] {
            m_deviceWindow->pages->setCurrentIndex(1);
            QAbstractItemModel* model = m_deviceWindow->testGrid->model();
            QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), "P-Ergebnis");
            QStringList results;
            for (int row = 0; row < model->rowCount(); ++row)
                results << model->index(row, 6).data().toString();
            QCOMPARE(results, (QStringList{"bestanden", "nicht bestanden", "bestanden"}));
        });
    }

    void doubleClickOnTestSelectsItAndOpensTheProtocol()
    {
        QList<TestKey> opened;
        m_deviceWindow->setProtocolOpener([&] { opened << m_selection.selectedTest; });
        inView(1, [this] {
            m_deviceWindow->pages->setCurrentIndex(1);
            DataGrid* grid = m_deviceWindow->testGrid;
            grid->selectRow(1);
            emit grid->doubleClicked(grid->model()->index(1, 0));
        });
        QVERIFY(m_selection.selectedTest == (TestKey{1, 2}));
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0] == (TestKey{1, 2}));
    }

    // Enter on a test opens its protocol as a double-click does; when the protocol window has
    // closed the view shows the device again.
    void enterOnTestOpensTheProtocolThenTheDevicePage()
    {
        QList<int> pageWhileOpen;
        m_deviceWindow->setProtocolOpener([&] { pageWhileOpen << m_deviceWindow->pages->currentIndex(); });
        inView(1, [&] {
            m_deviceWindow->pages->setCurrentIndex(1);
            DataGrid* grid = m_deviceWindow->testGrid;
            grid->setFocus();
            grid->selectRow(1);
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(pageWhileOpen, QList<int>{1});
            QVERIFY(m_selection.selectedTest == (TestKey{1, 2}));
            QCOMPARE(m_deviceWindow->pages->currentIndex(), 0);
        });
    }

    // "Etikett drucken..." prints the viewed device's label through the label printing the
    // program wires in (hidden without it); a device never tested has none, which a note says.
    void labelButtonPrintsTheViewedDevice()
    {
        QVERIFY(m_deviceWindow->labelButton->isHidden());
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        m_deviceWindow->setLabelPrinter(
            [this](QWidget* parent, int idPid) { labelprinting::showForDeviceList(*m_module, idPid, parent); });
        ModalAnswers answers;
        int pages = 0;
        inView(3, answers, [&] {
            QVERIFY(m_deviceWindow->labelButton->isVisible());
            answers.handleDialog([](QDialog& dialog) { dialog.accept(); });
            answers.handleDialog(
                [&pages](QDialog& dialog) { pages = static_cast<ReportPreviewWindow&>(dialog).pageCount(); });
            m_deviceWindow->labelButton->click();
        });
        QCOMPARE(pages, 1);
        QCOMPARE(answers.dialogs(), (QStringList{"DeviceWindow", "QInputDialog", "ReportPreviewWindow"}));
        inView(4, answers, [&] {
            answers.answerMessage(QMessageBox::Ok);
            m_deviceWindow->labelButton->click();
        });
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().text, "Das Gerät wurde noch nicht geprüft: es gibt kein Etikett.");
    }

    void fieldsTakeNoTyping()
    {
        inView(1, [this] {
            for (QLineEdit* edit : m_deviceWindow->findChildren<QLineEdit*>())
                QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
        });
    }
};

QX_TEST_MAIN(TestDeviceWindow)
#include "tst_devicewindow.moc"
