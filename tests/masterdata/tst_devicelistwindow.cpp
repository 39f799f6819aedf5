// The device list window on a real database: the filter dialog, the close rule while a filter is
// set, the customer labels and the way into the device view.
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "masterdata/ui/DeviceFilterDialog.h"
#include "masterdata/ui/DeviceListWindow.h"
#include "reports/ui/SummaryWindow.h"
#include "support/TestMain.h"
#include "support/windows/DeviceWindowsFixture.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString kFilterSetNote = "Bitte löschen Sie erst die Filtereinstellungen über die Taste 'Filter'!";
constexpr int kDeviceIdRow = 2;
constexpr int kNextTestRow = 3;

void typeValue(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}
}

class TestDeviceListWindow : public QObject, private DeviceWindowsFixture
{
    Q_OBJECT

    std::unique_ptr<DeviceListWindow> m_list;

    void openList()
    {
        openWindows();
        m_list = std::make_unique<DeviceListWindow>(*m_module, m_selection, *m_deviceWindow, nullptr);
        m_list->show();
    }
    int rows() const { return m_list->grid()->model()->rowCount(); }
    /// Filters the list through the dialog by typing into it, and confirms.
    void filterByDeviceId(ModalAnswers& answers, const QString& pid)
    {
        answers.handleDialog([pid](QDialog& dialog) {
            auto& filter = static_cast<DeviceFilterDialog&>(dialog);
            typeValue(filter.controls(kDeviceIdRow).value, pid);
            filter.okButton->click();
        });
        m_list->filterButton->click();
    }

private slots:
    void cleanup()
    {
        m_list.reset();
        closeWindows();
    }

    void gridShowsDevicesWithCustomer()
    {
        openList();
        QCOMPARE(m_list->windowTitle(), "Geräteliste");
        QCOMPARE(rows(), 6); // the device without a known customer is not listed
        QAbstractItemModel* model = m_list->grid()->model();
        QCOMPARE(model->columnCount(), 19);
        QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), "nächste Prüfung");
        QCOMPARE(model->index(0, 8).data().toString(), "10.04.2024"); // 10.01.2024 plus 91 days
        for (int column = 16; column < 19; ++column)
            QVERIFY(m_list->grid()->isColumnHidden(column));
    }

    void labelsFollowTheNavigator()
    {
        openList();
        QCOMPARE(m_list->customerLabel->text(), "Bäckerei");
        m_list->navigator()->button(DataNavigator::Last)->click();
        QCOMPARE(m_list->customerLabel->text(), "Bäckerei"); // "77  " of customer 10001
        m_list->navigator()->button(DataNavigator::Prior)->click();
        QCOMPARE(m_list->customerLabel->text(), "Holzwurm");
        QCOMPARE(m_list->customerNumberLabel->text(), "20002");
    }

    // With a filter set the window stays open after one note, whichever way it is closed; once
    // the filter is cleared in the dialog it closes.
    void closeRuleWhileFiltered()
    {
        openList();
        ModalAnswers answers;
        filterByDeviceId(answers, "A-200");
        QCOMPARE(rows(), 1);
        QCOMPARE(m_list->customerLabel->text(), "Holzwurm");

        answers.answerMessage(QMessageBox::Ok).answerMessage(QMessageBox::Ok);
        m_list->close();
        m_list->quitAction->trigger();
        QVERIFY(m_list->isVisible());
        QCOMPARE(answers.messages().size(), 2);
        QCOMPARE(answers.messages().first().text, kFilterSetNote);
        QCOMPARE(answers.messages().first().title, "Hinweis");

        answers.handleDialog([](QDialog& dialog) {
            auto& filter = static_cast<DeviceFilterDialog&>(dialog);
            QCOMPARE(filter.controls(kDeviceIdRow).value->text(), "A-200"); // the filter in force
            filter.clearButton->click();
            filter.okButton->click();
        });
        m_list->filterButton->click();
        QCOMPARE(rows(), 6);
        m_list->quitAction->trigger();
        QVERIFY(!m_list->isVisible());
        QCOMPARE(answers.messages().size(), 2);
        QVERIFY(answers.unexpected().isEmpty());
    }

    void closesAtOnceWithoutFilter()
    {
        openList();
        ModalAnswers answers;
        m_list->close();
        QVERIFY(!m_list->isVisible());
        QVERIFY(answers.messages().isEmpty());
    }

    void rangeOverNextTest()
    {
        openList();
        ModalAnswers answers;
        answers.handleDialog([](QDialog& dialog) {
            auto& filter = static_cast<DeviceFilterDialog&>(dialog);
            const DeviceFilterDialog::ColumnControls& next = filter.controls(kNextTestRow);
            next.searchType->setCurrentIndex(DeviceFilterDialog::Range);
            QVERIFY(!next.value->isEnabled());
            typeValue(next.from, "1.4.2024");
            typeValue(next.to, "30.6.2024");
            filter.okButton->click();
        });
        m_list->filterButton->click();
        QCOMPARE(rows(), 2);
        QCOMPARE(m_list->grid()->model()->index(1, 0).data().toString(), "A-200");
    }

    // A wrong date is named in a note; the dialog stays open with what was typed.
    void wrongDateKeepsTheDialogOpen()
    {
        openList();
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        answers.handleDialog([&](QDialog& dialog) {
            auto& filter = static_cast<DeviceFilterDialog&>(dialog);
            const DeviceFilterDialog::ColumnControls& next = filter.controls(kNextTestRow);
            next.searchType->setCurrentIndex(DeviceFilterDialog::Range);
            typeValue(next.from, "31.2.2024");
            filter.okButton->click();
            QVERIFY(filter.isVisible());
            QCOMPARE(next.from->text(), "31.2.2024");
            QCOMPARE(answers.messages().size(), 1);
            QVERIFY(answers.messages().first().text.contains("\"nächste Prüfung\""));
            filter.cancelButton->click();
        });
        m_list->filterButton->click();
        QCOMPARE(rows(), 6);
        QVERIFY(m_module->deviceList.paramNames().isEmpty());
    }

    void summaryMenuTakesTheFilteredDevices()
    {
        openList();
        ModalAnswers answers;
        filterByDeviceId(answers, "A-200");
        QStringList shown;
        answers.handleDialog([&shown](QDialog& dialog) {
            auto& summary = dynamic_cast<SummaryWindow&>(dialog);
            DataSet& rows = *summary.grid->dataSet();
            for (rows.first(); !rows.eof(); rows.next())
                shown << rows.field("PID").asText();
        });
        QVERIFY(m_list->summaryAction->isVisible());
        m_list->summaryAction->trigger();
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(shown, QStringList{"A-200"});
    }

    void doubleClickOpensTheDeviceView()
    {
        openList();
        ModalAnswers answers;
        answers.handleDialog([this](QDialog& dialog) {
            QCOMPARE(&dialog, static_cast<QDialog*>(m_deviceWindow.get()));
            QCOMPARE(m_deviceWindow->field("PID")->text(), "A-200");
            QCOMPARE(m_deviceWindow->field("ORT")->text(), "Lager");
        });
        m_list->grid()->selectRow(2);
        emit m_list->grid()->doubleClicked(m_list->grid()->model()->index(2, 0));
        QCOMPARE(answers.dialogs(), QStringList{"DeviceWindow"});
        QCOMPARE(m_selection.selectedDatenId, 3);
    }
};

QX_TEST_MAIN(TestDeviceListWindow)
#include "tst_devicelistwindow.moc"
