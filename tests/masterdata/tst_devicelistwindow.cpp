// The device list window on a real database: the filter dialog, the close rule while a filter is
// set, the customer labels, the way into the device view, the due marks, the CSV export and the
// protocols as PDF.
#include "data/DateText.h"
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "masterdata/ui/DeviceFilterDialog.h"
#include "masterdata/ui/DeviceListWindow.h"
#include "masterdata/ui/DueMarkDelegate.h"
#include "masterdata/ui/DueMarks.h"
#include "reports/ui/OrderNumberDialog.h"
#include "reports/ui/ProtocolBatchDialog.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "reports/ui/SummaryWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "support/CsvReadBack.h"
#include "support/DueRows.h"
#include "support/PdfProbe.h"
#include "support/SampleRecords.h"
#include "support/StoredTests.h"
#include "support/TestMain.h"
#include "support/windows/DeviceWindowsFixture.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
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
    QTemporaryDir m_config;

    /// The list with its report commands, as the program wires it.
    std::unique_ptr<DeviceListWindow> newList()
    {
        auto list = std::make_unique<DeviceListWindow>(*m_module, m_selection, *m_deviceWindow, nullptr);
        ProgramWindows::addReportCommands(*list, *m_module);
        return list;
    }
    void openList()
    {
        openWindows();
        m_list = newList();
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
    // The remembered export folder goes into a settings file of this run.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }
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
        QCOMPARE(model->columnCount(), 20);
        QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), "nächste Prüfung");
        QCOMPARE(model->index(0, 8).data().toString(), "10.04.2024"); // 10.01.2024 plus 91 days
        QCOMPARE(model->headerData(9, Qt::Horizontal).toString(), "Ergebnis");
        QCOMPARE(model->index(0, 9).data().toString(), "bestanden");
        for (int column = 17; column < 20; ++column)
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

    // "Filter aktiv" shows while a filter is in force; one click on "Filter löschen" brings the
    // whole list back, and the window then closes without a note.
    void filterInForceShownAndClearedInOneClick()
    {
        openList();
        QVERIFY(!m_list->filterActiveLabel->isVisible() && !m_list->clearFilterButton->isVisible());
        ModalAnswers answers;
        filterByDeviceId(answers, "A-200");
        QCOMPARE(rows(), 1);
        QVERIFY(m_list->filterActiveLabel->isVisible() && m_list->clearFilterButton->isVisible());
        QCOMPARE(m_list->filterActiveLabel->text(), "Filter aktiv");

        m_list->clearFilterButton->click();
        QCOMPARE(rows(), 6);
        QVERIFY(m_module->deviceList.paramNames().isEmpty());
        QVERIFY(!m_list->filterActiveLabel->isVisible() && !m_list->clearFilterButton->isVisible());
        // The dialog no longer holds the cleared condition either.
        answers.handleDialog([](QDialog& dialog) {
            QCOMPARE(static_cast<DeviceFilterDialog&>(dialog).controls(kDeviceIdRow).value->text(), "");
        });
        m_list->filterButton->click();
        m_list->close();
        QVERIFY(!m_list->isVisible());
        QVERIFY(answers.messages().isEmpty());
    }

    // A test stored while the device view was open (here by another program) shows in the list
    // once the view closes, on the same row.
    void listReadAgainWhenTheDeviceViewCloses()
    {
        openList();
        ModalAnswers answers;
        answers.handleDialog([this](QDialog&) {
            m_db->exec({"INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
                        " VALUES (7, 3, 2, CURRENT_DATE, '1', 1)",
                        "UPDATE T_DATEN SET ID_DAT = 7 WHERE ID = 3"});
        });
        m_list->grid()->selectRow(2);
        emit m_list->grid()->doubleClicked(m_list->grid()->model()->index(2, 0));
        QCOMPARE(answers.dialogs(), QStringList{"DeviceWindow"});
        QCOMPARE(m_module->deviceList.recNo(), 2);
        QCOMPARE(m_list->grid()->model()->index(2, 0).data().toString(), "A-200");
        QCOMPARE(m_list->grid()->model()->index(2, 7).data().toString(), datetext::formatDate(QDate::currentDate()));
    }

    // A scanner types each label's ID and Enter: each opens its device's view in turn; an unknown
    // ID leaves a note beside the field, its text selected so the next scan replaces it.
    void scannedIdsOpenTheirDevicesInTurn()
    {
        openList();
        QCOMPARE(m_list->focusWidget(), m_list->searchField);
        ModalAnswers answers;
        QList<int> shown;
        const auto record = [&](QDialog&) { shown << m_selection.selectedDatenId; };
        answers.handleDialog(record).handleDialog(record).handleDialog(record);
        const auto scan = [this](const QString& id) {
            typeText(m_list->searchField, id);
            QTest::keyClick(m_list->searchField, Qt::Key_Return);
        };
        scan("A-200");
        QCOMPARE(m_list->searchField->text(), QString());
        scan("815");
        scan("unbekannt");
        QCOMPARE(m_list->searchNote->text(), "Kein Gerät mit der ID unbekannt gefunden");
        QCOMPARE(m_list->searchField->selectedText(), "unbekannt");
        scan("77"); // stored with trailing blanks
        QCOMPARE(m_list->searchNote->text(), QString());
        QCOMPARE(shown, (QList<int>{3, 1, 6}));
        QCOMPARE(answers.dialogs(), (QStringList{"DeviceWindow", "DeviceWindow", "DeviceWindow"}));
        QVERIFY(answers.unexpected().isEmpty());
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_list->focusWidget(), m_list->searchField);
    }

    void partialIdSelectsTheFirstDeviceStartingWithIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::newRow("case aside") << "A-"
                                    << "a-101";
        QTest::newRow("further letters") << "A-2"
                                         << "A-200";
        QTest::newRow("digits") << "8"
                                << "815";
    }
    void partialIdSelectsTheFirstDeviceStartingWithIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        openList();
        ModalAnswers answers;
        typeText(m_list->searchField, typed);
        QCOMPARE(m_module->deviceList.field("PID").asText().trimmed(), current);
        QCOMPARE(m_list->grid()->currentIndex().row(), m_module->deviceList.recNo());
        QVERIFY(answers.dialogs().isEmpty());
    }

    void ctrlFTurnsToTheSearchField()
    {
        openList();
        typeText(m_list->searchField, "815");
        m_list->grid()->setFocus();
        m_list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
        QTest::keyClick(m_list->grid(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_list->focusWidget(), m_list->searchField);
        QCOMPARE(m_list->searchField->selectedText(), "815");
    }

    // "Prüfetiketten": the labels of the listed devices (those tested) in the preview, on the
    // stock chosen, which is offered first the next time.
    void labelsOfTheListedDevices()
    {
        openList();
        ModalAnswers answers;
        QStringList offered;
        QList<int> pages;
        const auto choose = [&](int choice) {
            return [&offered, choice](QDialog& dialog) {
                auto& ask = static_cast<QInputDialog&>(dialog);
                offered << ask.textValue();
                ask.setTextValue(ask.comboBoxItems().at(choice));
                ask.accept();
            };
        };
        const auto preview
            = [&pages](QDialog& dialog) { pages << static_cast<ReportPreviewWindow&>(dialog).pageCount(); };
        answers.handleDialog(choose(1)).handleDialog(preview).handleDialog(choose(0)).handleDialog(preview);
        m_list->labelsAction->trigger();
        m_list->labelsAction->trigger();
        QCOMPARE(answers.dialogs(),
                 (QStringList{"QInputDialog", "ReportPreviewWindow", "QInputDialog", "ReportPreviewWindow"}));
        QVERIFY(answers.unexpected().isEmpty());
        // Four of the six listed devices were tested: a roll label each, or one sheet.
        QCOMPARE(pages, (QList<int>{4, 1}));
        QCOMPARE(offered.size(), 2);
        QVERIFY2(offered[0].startsWith("A4") && offered[1].startsWith("Rolle"), qPrintable(offered.join("; ")));
    }

    // A click on a header sorts by the column, again the other way; the next list starts in
    // key order.
    void headerClickSortsByTheColumn()
    {
        openList();
        QHeaderView* header = m_list->grid()->horizontalHeader();
        const auto ids = [this] {
            QStringList shown;
            for (int row = 0; row < rows(); ++row)
                shown << m_list->grid()->model()->index(row, 0).data().toString().trimmed();
            return shown;
        };
        const QStringList keyOrder = ids();
        emit header->sectionClicked(0);
        QCOMPARE(ids(), (QStringList{"50%_Teil", "77", "815", "A-200", "O'Brien", "a-101"}));
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        emit header->sectionClicked(0);
        QCOMPARE(ids(), (QStringList{"a-101", "O'Brien", "A-200", "815", "77", "50%_Teil"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        m_list->close();
        m_list = newList();
        m_list->show();
        QCOMPARE(ids(), keyOrder);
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

    // Each row is marked by its next test, in colour and symbol, and a legend says what they mean.
    void rowsMarkedByTheirNextTest()
    {
        openWindows();
        m_db->exec(dueRows(QDate::currentDate()));
        reactivate();
        m_list = newList();
        m_list->show();
        QAbstractItemModel* model = m_list->grid()->model();
        QList<int> states;
        for (int row = 0; row < rows(); ++row)
            states << int(m_list->dueMarks->stateOf(model->index(row, 0)));
        // 815, a-101, A-200, O'Brien, 50%_Teil, 77
        using S = DueState;
        QCOMPARE(states,
                 (QList<int>{int(S::Overdue), int(S::DueSoon), int(S::NotDue), int(S::NoDate), int(S::NoDate),
                             int(S::DueSoon)}));
        auto* legend = m_list->findChild<QWidget*>("dueLegend");
        QVERIFY(legend && legend->isVisible());
        QStringList texts;
        for (QLabel* label : legend->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY(texts.contains("Prüfung überfällig") && texts.contains("ohne Prüfdatum"));

        // The tint is painted: the empty corner of a cell of the overdue row differs from the
        // same corner in the row that is not due.
        const QImage shot = m_list->grid()->viewport()->grab().toImage();
        const auto corner = [&](int row) {
            return shot.pixelColor(m_list->grid()->visualRect(model->index(row, 3)).bottomRight() - QPoint(3, 3));
        };
        QCOMPARE_NE(corner(0), corner(2));
    }

    // A device whose last test failed is marked as an overdue one is, with its own symbol, and
    // its result says so.
    void failedDeviceMarkedLikeAnOverdueOne()
    {
        openWindows();
        m_db->exec(dueRows(QDate::currentDate()) + QStringList{"UPDATE T_PDATEN SET POK = NULL WHERE ID = 5"});
        reactivate();
        m_list = newList();
        m_list->show();
        QAbstractItemModel* model = m_list->grid()->model();
        QCOMPARE(model->index(2, 0).data().toString(), "A-200"); // next test in 31 days
        QCOMPARE(model->index(2, 9).data().toString(), "nicht bestanden");
        QCOMPARE(m_list->dueMarks->stateOf(model->index(2, 0)), DueState::Failed);
        QCOMPARE(duemarks::tint(DueState::Failed), duemarks::tint(DueState::Overdue));
        QVERIFY(duemarks::symbol(DueState::Failed).pixmap(14).toImage()
                != duemarks::symbol(DueState::Overdue).pixmap(14).toImage());
        const QImage shot = m_list->grid()->viewport()->grab().toImage();
        const auto corner = [&](int row) {
            return shot.pixelColor(m_list->grid()->visualRect(model->index(row, 3)).bottomRight() - QPoint(3, 3));
        };
        QCOMPARE(corner(2), duemarks::tint(DueState::Overdue));
        QStringList legend;
        for (QLabel* label : m_list->findChild<QWidget*>("dueLegend")->findChildren<QLabel*>())
            legend << label->text();
        QVERIFY(legend.contains("Prüfung nicht bestanden"));
    }

    // A test date whose next test lies beyond the calendar: the list opens, the cell is empty and
    // says why.
    void impossibleNextDateSaysWhy()
    {
        openWindows();
        m_db->exec({"UPDATE T_PDATEN SET PDATUM = '9999-12-31' WHERE ID = 5"});
        reactivate();
        m_list = newList();
        m_list->show();
        QAbstractItemModel* model = m_list->grid()->model();
        QCOMPARE(rows(), 6);
        QCOMPARE(model->index(2, 0).data().toString(), "A-200");
        QCOMPARE(model->index(2, 7).data().toString(), "31.12.9999");
        QCOMPARE(model->index(2, 8).data().toString(), "");
        QVERIFY(m_list->dueMarks->nextDateFinding(model->index(2, 8)).startsWith("Prüfdatum plus Intervall ergibt"));
        QCOMPARE(m_list->dueMarks->nextDateFinding(model->index(0, 8)), ""); // 815 has its date
        QCOMPARE(m_list->dueMarks->nextDateFinding(model->index(3, 8)), ""); // O'Brien has no test
    }

    void dueEntryNarrowsTheFilter()
    {
        openWindows();
        m_db->exec(dueRows(QDate::currentDate()));
        reactivate();
        m_list = newList();
        m_list->show();
        ModalAnswers answers;
        answers.handleDialog([](QDialog& dialog) { dialog.reject(); });
        m_list->dueAction->trigger();
        QCOMPARE(rows(), 6); // cancelled: no filter
        QVERIFY(m_module->deviceList.paramNames().isEmpty());

        answers.handleDialog([](QDialog& dialog) {
            auto& ask = static_cast<QInputDialog&>(dialog);
            QCOMPARE(ask.intValue(), 30);
            ask.setIntValue(0);
            ask.accept();
        });
        m_list->dueAction->trigger();
        QCOMPARE(rows(), 2);

        // The filter dialog shows the due range, and clearing it there restores the list.
        answers.handleDialog([](QDialog& dialog) {
            auto& filter = static_cast<DeviceFilterDialog&>(dialog);
            QCOMPARE(filter.controls(kNextTestRow).searchType->currentIndex(), int(DeviceFilterDialog::Range));
            QCOMPARE(filter.controls(kNextTestRow).to->text(), datetext::formatDate(QDate::currentDate()));
            filter.clearButton->click();
            filter.okButton->click();
        });
        m_list->filterButton->click();
        QCOMPARE(rows(), 6);
        QVERIFY(answers.unexpected().isEmpty());
    }

    void csvExportWritesTheListAsShown()
    {
        openList();
        QVERIFY(m_list->csvAction->isVisible());
        auto* exportMenu = static_cast<QMenu*>(m_list->csvAction->parent());
        QVERIFY(exportMenu->menuAction()->isVisible());
        const QList<QAction*> exportEntries = exportMenu->actions();
        QCOMPARE(exportEntries.size(), 2);
        QVERIFY(!exportEntries[1]->isVisible()); // "export Prüflisten"

        ModalAnswers answers;
        filterByDeviceId(answers, "A-200");
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.csv");
        answers.chooseFile(path);
        m_list->csvAction->trigger();
        QCOMPARE(answers.fileRequests().first().caption, "Geräteliste als CSV-Tabelle speichern");
        const QList<QStringList> table = readCsvWithPython(path);
        QCOMPARE(table.size(), 2);
        QCOMPARE(table[0][0], "Geräte-ID");
        QCOMPARE(table[1][0], "A-200");

        answers.chooseFile(dir.filePath("fehlt/liste.csv")).answerMessage(QMessageBox::Ok);
        m_list->csvAction->trigger();
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().title, "Error");
        QCOMPARE(answers.messages().first().text, "Die Geräteliste konnte nicht als CSV-Tabelle gespeichert werden.");
        QVERIFY(answers.messages().first().details.startsWith("Die Datei \"" + dir.filePath("fehlt/liste.csv")));

        const qint64 databaseSize = QFileInfo(m_db->path()).size();
        answers.chooseFile(m_db->path()).answerMessage(QMessageBox::Ok);
        m_list->csvAction->trigger();
        QCOMPARE(answers.messages().size(), 2);
        QCOMPARE(
            answers.messages().last().text,
            QString("Die Datei \"%1\" ist die geöffnete Datenbank; sie wird nicht überschrieben.").arg(m_db->path()));
        QCOMPARE(QFileInfo(m_db->path()).size(), databaseSize);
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

    // The dialog's choices drive the run: the folder from the chooser, a file per device, the
    // order number asked once, "Abbrechen" in the progress window; then all in one file.
    void pdfProtocolsFromTheMenu()
    {
        openWindows();
        for (const int test : {3, 4}) // the latest tests of "815" and "a-101"; the others hold no record
            storeRecordBytes(*m_db, test, sampleStandardRecord().toBytes());
        reactivate();
        m_list = newList();
        m_list->show();
        QVERIFY(m_list->protocolsAction->isVisible());
        QCOMPARE(m_list->protocolsAction->text(), "PDF-Protokolle");

        QTemporaryDir dir;
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok).chooseFile(dir.path());
        answers.handleDialog([&](QDialog& dialog) {
            auto& batch = static_cast<ProtocolBatchDialog&>(dialog);
            QVERIFY(batch.perDeviceButton->isChecked());
            batch.folderEdit->setText(dir.filePath("fehlt"));
            batch.okButton->click(); // refused: the dialog stays
            QVERIFY(batch.isVisible());
            QCOMPARE(answers.messages().first().text,
                     QString("Der Ordner \"%1\" existiert nicht; bitte wählen Sie einen vorhandenen Ordner.")
                         .arg(dir.filePath("fehlt")));
            batch.chooseButton->click();
            batch.okButton->click();
        });
        // Asked at the first device; cancelling the progress there ends the run after it.
        answers.handleDialog([this](QDialog& dialog) {
            auto& order = static_cast<OrderNumberDialog&>(dialog);
            // The only window in front: the progress window does not come up over it while the
            // question's own event loop runs.
            QTest::qWait(50);
            QVERIFY(!m_list->findChild<QProgressDialog*>("protocolBatchProgress")->isVisible());
            typeText(order.orderEdit, "W-1");
            order.okButton->click();
            m_list->findChild<QProgressDialog*>("protocolBatchProgress")->cancel();
        });
        answers.answerMessage(QMessageBox::Ok);
        m_list->protocolsAction->trigger();
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Protokoll_815_3.pdf"});
        QCOMPARE(answers.messages().last().text, "Abgebrochen: 1 Protokolle gespeichert, 0 ohne Prüfung übersprungen.");

        answers.handleDialog([&dir](QDialog& dialog) {
            auto& batch = static_cast<ProtocolBatchDialog&>(dialog);
            QCOMPARE(batch.folderEdit->text(), dir.path()); // the folder of the last run
            batch.oneFileButton->click();
            batch.okButton->click();
        });
        answers.handleDialog([](QDialog& dialog) { dialog.reject(); }); // no order number for "a-101"
        answers.answerMessage(QMessageBox::Ok);
        m_list->protocolsAction->trigger();
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(answers.messages().last().text,
                 "2 Protokolle gespeichert, 2 ohne Prüfung übersprungen, 2 ohne Protokoll übersprungen.");
        QVERIFY(answers.messages().last().details.contains("Geräte-ID A-200: "));
        const QString pdf = dir.filePath("Protokolle.pdf");
        QCOMPARE(pdfprobe::pageCount(pdf), 2);
        QVERIFY(pdfprobe::text(pdf, 1).contains("W-1"));
        QVERIFY(pdfprobe::text(pdf, 2).contains("a-101"));
        QCOMPARE(committed("SELECT COALESCE(PAUFTRAGNR, '-') FROM T_PDATEN WHERE ID IN (3, 4) ORDER BY ID"),
                 (QStringList{"W-1", "-"}));
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_PROTOKOLL"), QStringList{"0"});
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

    // Every export's save dialog starts in the folder of the last export, also in a list opened
    // later: the CSV table and the protocols alike.
    void exportsStartInTheFolderLastUsed()
    {
        openList();
        QTemporaryDir folder;
        ModalAnswers answers;
        answers.chooseFile(folder.filePath("liste.csv")).chooseFile({});
        m_list->csvAction->trigger();
        QVERIFY(QFile::exists(folder.filePath("liste.csv")));
        m_list->csvAction->trigger();
        QCOMPARE(answers.fileRequests().size(), 2);
        QCOMPARE(answers.fileRequests()[1].initialFolder, folder.path());

        m_list = newList();
        m_list->show();
        QString offered;
        answers.handleDialog([&](QDialog& dialog) {
            offered = static_cast<ProtocolBatchDialog&>(dialog).folderEdit->text();
            dialog.reject();
        });
        m_list->protocolsAction->trigger();
        QCOMPARE(offered, folder.path());
        QVERIFY(answers.unexpected().isEmpty());
    }

    // Enter on a row opens that device, as a double-click does; the filter dialog stays shut.
    void enterOnARowOpensTheDevice_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterOnARowOpensTheDevice()
    {
        QFETCH(int, key);
        openList();
        ModalAnswers answers;
        answers.handleDialog([this](QDialog&) { QCOMPARE(m_deviceWindow->field("PID")->text(), "A-200"); });
        // The list opens with the search field in focus, not a navigator button that Enter would
        // press; Enter with nothing typed there opens the current row as well.
        QCOMPARE(m_list->focusWidget(), m_list->searchField);
        m_list->grid()->selectRow(2);
        m_list->grid()->setFocus();
        QTest::keyClick(m_list->focusWidget(), Qt::Key(key));
        QCOMPARE(answers.dialogs(), QStringList{"DeviceWindow"});
        answers.handleDialog([](QDialog&) {});
        QTest::keyClick(m_list->searchField, Qt::Key(key));
        QCOMPARE(answers.dialogs(), (QStringList{"DeviceWindow", "DeviceWindow"}));
        QCOMPARE(m_selection.selectedDatenId, 3);
    }
};

QX_TEST_MAIN(TestDeviceListWindow)
#include "tst_devicelistwindow.moc"
