// The customer list and editor on a real database: numbering and the editor's cancel rules.
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/CustomerListWindow.h"
#include "support/TestMain.h"
#include "support/windows/ListEditorFixture.h"
#include "support/windows/ModalAnswers.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <memory>

class TestCustomerWindows : public QObject, private ListEditorFixture<CustomerListWindow, CustomerEditor>
{
    Q_OBJECT

    static QString customer(int id, const QString& number)
    {
        // Seeds one customer whose ID and ID_KUNDE are both id and whose customer number is the
        // text number.
        return QString("INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (%1, %1, '%2', 'Kunde %2')")
            .arg(id)
            .arg(number);
    }

private slots:
    void cleanup() { closeWindows(); }

    void numbering_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("expected");
        // With no customers, numbering starts at 10001.
        QTest::newRow("empty table") << QStringList{} << "10001";
        QTest::newRow("10001 and 10002") << QStringList{customer(10001, "10001"), customer(10002, "10002")} << "10003";
        // As text 9999 sorts after 10002, so the next number follows customer 9999.
        QTest::newRow("9999 and 10002") << QStringList{customer(9999, "9999"), customer(10002, "10002")} << "10000";
    }
    void numbering()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, expected);
        open(seed);
        ModalAnswers answers;
        // Runs once the editor is open modally; it must already show the proposed number before
        // anything is typed.
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(m_editor->edit("KUNDENNR")->text(), expected);
            typeInto("NACHNAME", "Jürgens");
            m_editor->okButton->click();
        });
        // The navigator's insert button opens the editor modally, and that editor is the only
        // dialog seen.
        m_list->navigator()->button(DataNavigator::Insert)->click();
        QCOMPARE(answers.dialogs(), QStringList{"CustomerEditor"});
        const QString where = " FROM T_ADRESSEN WHERE NACHNAME = 'Jürgens'";
        // The proposed number becomes the new row's ID, ID_KUNDE and KUNDENNR alike.
        QCOMPARE(committed("SELECT ID" + where), QStringList{expected});
        QCOMPARE(m_db->column("SELECT ID_KUNDE" + where), QStringList{expected});
        QCOMPARE(m_db->column("SELECT KUNDENNR" + where), QStringList{expected});
    }

    void cancelRules()
    {
        open({customer(10001, "10001")});
        DataSet& customers = m_module->customers;
        ModalAnswers answers;
        // "Abbruch" after the insert button removes the new customer.
        answers.handleDialog([&](QDialog&) {
            typeInto("NACHNAME", "Neu");
            m_editor->cancelButton->click();
        });
        // Insert and then cancel must remove the half-made row and return the data set to
        // browsing, so only the one seeded customer remains.
        m_list->insertCustomer();
        QCOMPARE(customers.recordCount(), 1);
        QCOMPARE(customers.state(), DataSet::State::Browse);

        // "Abbruch" after a double-click leaves the customer as it was, after an insert before.
        customers.first();
        // Activating the row opens the editor on the current customer in edit mode.
        m_list->grid()->rowActivated(0);
        QVERIFY(m_editor->isVisible()); // without blocking the list
        QCOMPARE(m_editor->editMode(), recordediting::EditMode::Edit);
        typeInto("NACHNAME", "Geändert");
        // Typing writes straight into the data set's field, which is why cancelling has to restore
        // it.
        QCOMPARE(customers.field("NACHNAME").asText(), "Geändert");
        m_editor->cancelButton->click();
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(customers.field("NACHNAME").asText(), "Kunde 10001");
        // Nothing reached the database either.
        QCOMPARE(committed("SELECT NACHNAME FROM T_ADRESSEN"), QStringList{"Kunde 10001"});
        QVERIFY(answers.unexpected().isEmpty());
    }

    void editAndDelete()
    {
        open({customer(10001, "10001"), customer(10002, "10002")});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            typeInto("ORT", "Köln");
            m_editor->okButton->click();
        });
        // Edit acts on the current row, the first customer, which gets the town.
        m_list->navigator()->button(DataNavigator::Edit)->click();
        // Queued for the delete confirmation that follows.
        answers.answerMessage(QMessageBox::Ok);
        m_list->navigator()->button(DataNavigator::Last)->click();
        m_list->navigator()->button(DataNavigator::Delete)->click();
        QCOMPARE(answers.messages().last().text, "Datensatz löschen?");
        // The last customer was deleted and the first one kept its town, so a single row with Köln
        // remains.
        QCOMPARE(committed("SELECT ORT FROM T_ADRESSEN"), QStringList{"Köln"});
    }

    void escapeAfterInsertLeavesNoCustomer()
    {
        open({customer(10001, "10001")});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            typeInto("NACHNAME", "Neu");
            // Escape acts as "Abbruch": the editor hides and the inserted row goes away.
            QTest::keyClick(m_editor.get(), Qt::Key_Escape);
            QVERIFY(m_editor->isHidden());
        });
        m_list->insertCustomer();
        QCOMPARE(m_module->customers.state(), DataSet::State::Browse);
        QCOMPARE(m_module->customers.recordCount(), 1);
        QCOMPARE(committed("SELECT NACHNAME FROM T_ADRESSEN"), QStringList{"Kunde 10001"});
    }

    // The editor opened by a double-click leaves the list usable; while it holds input the list
    // asks before anything moves, replaces or drops its row.
    void listAsksBeforeLeavingTheEditorsInput_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("discard"); // the answer to "Verwerfen?"
        // Each of the five actions is tried with both answers, ten rows in all.
        for (const char* action : {"click on another row", "double-click on another row", "+", "next", "close"}) {
            QTest::addRow("%s, keep", action) << action << false;
            QTest::addRow("%s, discard", action) << action << true;
        }
    }
    void listAsksBeforeLeavingTheEditorsInput()
    {
        QFETCH(QString, action);
        QFETCH(bool, discard);
        open({customer(10001, "10001"), customer(10002, "10002")});
        DataSet& customers = m_module->customers;
        m_list->show();
        customers.first();
        // A double-click on column 1 of the first row opens the editor without blocking the list.
        m_list->grid()->doubleClicked(m_list->grid()->model()->index(0, 1));
        QVERIFY(m_editor->isVisible());
        typeInto("NACHNAME", "Halb");
        ModalAnswers answers;
        // The single question is answered here: Yes discards the input, No keeps it.
        answers.answerMessage(discard ? QMessageBox::Yes : QMessageBox::No);
        const QModelIndex second = m_list->grid()->model()->index(1, 1);
        if (action == "click on another row") {
            m_list->grid()->setCurrentIndex(second);
        } else if (action == "double-click on another row") {
            m_list->grid()->setCurrentIndex(second);
            m_list->grid()->doubleClicked(second);
        } else if (action == "+") {
            // Discarded, the new customer's editor comes up, modally.
            answers.handleDialog([&](QDialog&) { m_editor->cancelButton->click(); });
            m_list->navigator()->button(DataNavigator::Insert)->click();
        } else if (action == "next") {
            m_list->navigator()->button(DataNavigator::Next)->click();
        } else {
            m_list->close();
        }
        // Every action asks exactly once, whatever it is.
        QCOMPARE(answers.messages().size(), 1);
        const Modal::Message& question = answers.messages().first();
        QCOMPARE(question.title, "Warnung");
        QCOMPARE(question.text, "Die Eingaben in \"Kunden\" sind nicht gespeichert. Verwerfen?");
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QVERIFY(answers.unexpected().isEmpty());
        if (!discard) {
            // Nothing moved: the editor goes on with its row, and "Abbruch" puts it back as it was.
            QVERIFY(m_editor->isVisible());
            QVERIFY(m_list->isVisible());
            QCOMPARE(customers.field("ID").asInteger(), 10001);
            QCOMPARE(customers.state(), DataSet::State::Edit);
            QCOMPARE(m_editor->edit("NACHNAME")->text(), "Halb");
            // A zero wait lets pending events run, so the grid can return to the data set's row
            // after the refused move.
            QTest::qWait(0); // the grid shows the data set's row again
            QCOMPARE(m_list->grid()->currentIndex().row(), 0);
            // Cancelling puts the row back, which the final checks rely on.
            m_editor->cancelButton->click();
        } else {
            // After discarding, the editor is gone, except when the double-click reopened it on
            // the second customer.
            QVERIFY(!m_editor->isVisible() || action == "double-click on another row");
            if (action == "double-click on another row")
                QCOMPARE(m_editor->edit("NACHNAME")->text(), "Kunde 10002"); // the editor on the new row
            QCOMPARE(m_list->isVisible(), action != "close");
        }
        QCOMPARE(customers.state(), DataSet::State::Browse);
        // Neither answer saved the half-typed name.
        QCOMPARE(committed("SELECT NACHNAME FROM T_ADRESSEN ORDER BY ID"), (QStringList{"Kunde 10001", "Kunde 10002"}));
    }

    void editorClosesWithItsList()
    {
        open({customer(10001, "10001"), customer(10002, "10002")});
        DataSet& customers = m_module->customers;
        customers.locate("ID", 10002);
        m_list->show();
        // Opens the editor on the second customer without typing anything.
        m_list->grid()->rowActivated(1);
        // Opened only, the editor holds nothing to lose: no question.
        ModalAnswers answers;
        m_list->close();
        QVERIFY(answers.messages().isEmpty());
        QVERIFY(!m_editor->isVisible());
        m_list.reset();
        // The main window's activation after the list: nothing edits a customer any more.
        reactivate();
        QCOMPARE(customers.state(), DataSet::State::Browse);
        // Neither customer got a town.
        QCOMPARE(committed("SELECT COALESCE(ORT, '-') FROM T_ADRESSEN ORDER BY ID"), (QStringList{"-", "-"}));
    }

    void editorInFrontOfTheModalListTakesInput()
    {
        open({customer(10001, "10001")});
        // The list is made application-modal to check that its own editor is not blocked by it.
        m_list->setWindowModality(Qt::ApplicationModal);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        m_list->grid()->rowActivated(0);
        QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
        QLineEdit* town = m_editor->edit("ORT");
        town->setFocus();
        // Through the window system, which drops input to windows a modal window blocks.
        QTest::keyClick(m_editor->windowHandle(), 'K');
        QCOMPARE(town->text(), "K");
        // The editor is a child of the list, and Qt does not block a modal window's children, so
        // it can take input in front of the modal list.
        QCOMPARE(m_editor->parentWidget(), m_list.get());
        m_editor->cancelButton->click();
        QVERIFY(!m_editor->isVisible());
    }

    void headersAreNotCut()
    {
        open();
        checkHeadersFit();
    }

    void menuHoldsOnlyWhatWorks()
    {
        open();
        QStringList entries;
        for (const QAction* action : m_list->menu()->actions())
            entries << action->text();
        // Entries that would do nothing in this list must not appear; only closing is left.
        QCOMPARE(entries, QStringList{"Schließen"});
    }
};

QX_TEST_MAIN(TestCustomerWindows)
#include "tst_customerwindows.moc"
