// The tester list and editor on a real database: numbering, the salutation box, required fields
// and the cancel rules.
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "gui/DateField.h"
#include "masterdata/ui/InspectorEditor.h"
#include "masterdata/ui/InspectorListWindow.h"
#include "support/TestMain.h"
#include "support/windows/ListEditorFixture.h"
#include "support/windows/ModalAnswers.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

// Each slot opens the list on a database prepared through the fixture's open and checks the stored
// rows with committed, which runs the given query; cleanup closes both windows after every slot
// and every data row, so no editor is carried into the next one.
class TestInspectorWindows : public QObject, private ListEditorFixture<InspectorListWindow, InspectorEditor>
{
    Q_OBJECT

    static QString tester(int id, const QString& shortName, const QString& salutation)
    {
        // Builds an INSERT in which the surname is "Name " plus the short name, so tester(1, "A",
        // "Herr") stores the surname "Name A", which cancelRules expects back; the arguments are
        // pasted in unquoted, so they must not contain a single quote.
        return QString("INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, ANREDE) VALUES (%1, '%2', 'Name %2', '%3')")
            .arg(id)
            .arg(shortName, salutation);
    }

private slots:
    void cleanup() { closeWindows(); }

    // Insert on an empty table must open the editor beside the list rather than in a modal loop,
    // and a move or post in the list must still respect the unfinished input.
    void insertWithoutBlocking()
    {
        // No rows are given, so the first free ID is 1.
        open();
        // Created before the click so that any modal dialog the click started would be recorded;
        // none may appear.
        ModalAnswers answers;
        m_list->navigator()->button(DataNavigator::Insert)->click();
        QVERIFY(m_editor->isVisible());
        QVERIFY(answers.dialogs().isEmpty());
        QCOMPARE(m_editor->edit("ID")->text(), "1");
        typeInto("PRNAMEKURZ", "JM");
        // The list does not move away from the new tester unless its input is dropped; the
        // navigator's post is refused without a surname, in the same words as the editor's button.
        answers.answerMessage(QMessageBox::No).answerMessage(QMessageBox::Ok);
        // Because discarding is declined, the dataset stays on the new record and Post then tries
        // to store it without a surname.
        m_list->navigator()->button(DataNavigator::First)->click();
        m_list->navigator()->button(DataNavigator::Post)->click();
        // Exactly two boxes appeared, one for each navigator button.
        QCOMPARE(answers.messages().size(), 2);
        QCOMPARE(answers.messages().first().text,
                 "Die Eingaben in \"Eingabe Prüfer\" sind nicht gespeichert. Verwerfen?");
        QCOMPARE(answers.messages().last().title, "Error");
        QCOMPARE(answers.messages().last().text, "Feld 'NACHNAME' muss einen Wert haben");
        // Neither button left Insert, so the typed short name is still there for the editor.
        QCOMPARE(m_module->inspectors.state(), DataSet::State::Insert);
        // Without a surname the editor stays open with the entries.
        answers.answerMessage(QMessageBox::Ok);
        m_editor->okButton->click();
        QCOMPARE(answers.messages().size(), 3);
        QCOMPARE(answers.messages().last().text, "Feld 'NACHNAME' muss einen Wert haben");
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_editor->edit("PRNAMEKURZ")->text(), "JM");
        typeInto("NACHNAME", "Müller");
        // The salutation box is editable, so free text that is not in its list is stored as typed.
        m_editor->salutationBox->setEditText("Frau Dr.");
        m_editor->okButton->click();
        QVERIFY(!m_editor->isVisible());
        // A single row holding all four values proves that both the short name typed before the
        // refusals and the later entries were stored together.
        QCOMPARE(committed("SELECT ID || ' ' || PRNAMEKURZ || ' ' || NACHNAME || ' ' || ANREDE FROM T_PRUEFER"),
                 QStringList{"1 JM Müller Frau Dr."});
    }

    // Tester 3 has the same salutation as tester 1, so it selects index 0; tester 2 has "Frau" at
    // index 1. This works because the box lists every stored salutation in order, duplicates
    // included, and selects the first entry that matches.
    void salutationSelection_data()
    {
        QTest::addColumn<int>("testerId");
        QTest::addColumn<int>("selected");
        QTest::newRow("same as the first tester") << 3 << 0;
        QTest::newRow("another salutation") << 2 << 1;
    }
    void salutationSelection()
    {
        QFETCH(int, testerId);
        open({tester(1, "A", "Herr"), tester(2, "B", "Frau"), tester(3, "C", "Herr")});
        // Moves the dataset to the tester before Edit, so the editor opens on that record.
        m_module->inspectors.locate("ID", testerId);
        ModalAnswers answers;
        // The handler runs inside the editor's modal loop; Cancel ends that loop, so the Edit
        // click below can return.
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(m_editor->salutationBox->count(), 3); // duplicates included
            QTEST(m_editor->salutationBox->currentIndex(), "selected");
            m_editor->cancelButton->click();
        });
        m_list->navigator()->button(DataNavigator::Edit)->click();
        // Exactly one dialog was shown, identified by the editor's object name.
        QCOMPARE(answers.dialogs(), QStringList{"InspectorEditor"});
    }

    // With highest ID 4 the new record gets 5; cancelling an insert removes the record, and
    // cancelling an edit leaves the stored surname untouched.
    void cancelRules()
    {
        open({tester(4, "A", "Herr")});
        DataSet& inspectors = m_module->inspectors;
        m_list->insertInspector();
        QCOMPARE(inspectors.field("ID").asInteger(), 5);
        typeInto("NACHNAME", "Neu");
        m_editor->cancelButton->click();
        // Only the row inserted by open remains, so the record with ID 5 was dropped rather than
        // posted.
        QCOMPARE(inspectors.recordCount(), 1);

        ModalAnswers answers;
        // This time the editor opens modally, so the surname is changed from inside the handler
        // and then cancelled.
        answers.handleDialog([&](QDialog&) {
            typeInto("NACHNAME", "Anders");
            m_editor->cancelButton->click();
        });
        m_list->editInspector();
        // "Name A" is the surname that tester() builds for the short name "A".
        QCOMPARE(committed("SELECT NACHNAME FROM T_PRUEFER"), QStringList{"Name A"});
    }

    // While the new tester is being entered beside the list, a click on another row asks first:
    // kept, the list stays on the new tester; dropped, the list moves and nothing is stored.
    void listStaysWithTheEditorsInput_data()
    {
        QTest::addColumn<bool>("discard"); // the answer to "Verwerfen?"
        QTest::addColumn<bool>("accept");  // then "Übernehmen", else "Abbrechen", if the editor is open
        QTest::addColumn<QStringList>("stored");
        // Each row shows the ID, the surname and the first name, with '-' for a NULL first name,
        // as the query below produces it.
        const QStringList before = {"1 Meier -", "2 Schulz -"};
        QTest::newRow("kept, Abbrechen") << false << false << before;
        // The accepted tester gets ID 3, one more than the highest stored ID 2.
        QTest::newRow("kept, Übernehmen") << false << true << (before + QStringList{"3 Neu Hans"});
        // When the input is dropped the editor closes, so the accept column is never read.
        QTest::newRow("dropped") << true << false << before;
    }
    void listStaysWithTheEditorsInput()
    {
        QFETCH(bool, discard);
        QFETCH(bool, accept);
        open({QString("INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, ANREDE) VALUES (1, 'M', 'Meier', 'Herr')"),
              QString("INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, ANREDE) VALUES (2, 'S', 'Schulz', 'Frau')")});
        ModalAnswers answers;
        // No dialog handler is set, so the editor opens beside the list and this call returns
        // while it is still visible.
        m_list->insertInspector();
        typeInto("PRNAMEKURZ", "N");
        typeInto("NACHNAME", "Neu");
        // One answer for the single question that selecting another row raises.
        answers.answerMessage(discard ? QMessageBox::Yes : QMessageBox::No);
        m_list->grid()->selectRow(0);
        QCOMPARE(answers.messages().size(), 1);
        if (discard) {
            QVERIFY(!m_editor->isVisible());
            // Dropped: the dataset has moved to row 0, Meier.
            QCOMPARE(m_module->inspectors.field("NACHNAME").asText(), "Meier");
        } else {
            QCOMPARE(m_module->inspectors.state(), DataSet::State::Insert);
            // Kept: the dataset is still on the unsaved record.
            QCOMPARE(m_module->inspectors.field("NACHNAME").asText(), "Neu");
            typeInto("VORNAME", "Hans");
            (accept ? m_editor->okButton : m_editor->cancelButton)->click();
            QVERIFY(!m_editor->isVisible());
        }
        // Neither editor button raises another box.
        QCOMPARE(answers.messages().size(), 1);
        QTEST(committed("SELECT ID || ' ' || NACHNAME || ' ' || COALESCE(VORNAME, '-') FROM T_PRUEFER ORDER BY ID"),
              "stored");
        // Checked on the database directly: moving through the list must not have changed the
        // salutation of tester 1.
        QCOMPARE(m_db->column("SELECT ANREDE FROM T_PRUEFER WHERE ID = 1"), QStringList{"Herr"});
    }

    void closingTheListCancelsItsEditor_data()
    {
        // 0 presses Escape in the editor, 1 closes the editor window, 2 closes the list twice,
        // keeping the input first and dropping it the second time.
        QTest::addColumn<int>("how");
        QTest::newRow("Escape in the editor") << 0;
        QTest::newRow("close box of the editor") << 1;
        QTest::newRow("list closed, input dropped") << 2;
    }
    void closingTheListCancelsItsEditor()
    {
        QFETCH(int, how);
        open({tester(1, "M", "Herr")});
        // The list has to be shown so that close() goes through its close handling and the editor
        // can sit in front of it.
        m_list->show();
        m_list->insertInspector();
        QCOMPARE(m_editor->parentWidget(), m_list.get()); // in front of the list
        typeInto("PRNAMEKURZ", "N");
        typeInto("NACHNAME", "Neu");
        ModalAnswers answers;
        if (how == 0) {
            // Escape acts like Abbrechen and cancels the insert.
            QTest::keyClick(m_editor.get(), Qt::Key_Escape);
        } else if (how == 1) {
            m_editor->close();
        } else {
            // Asked first; kept, the list stays open with the editor.
            answers.answerMessage(QMessageBox::No).answerMessage(QMessageBox::Yes);
            m_list->close();
            QVERIFY(m_list->isVisible());
            QVERIFY(m_editor->isVisible());
            m_list->close();
            QCOMPARE(answers.messages().size(), 2);
            QVERIFY(!m_list->isVisible());
        }
        QVERIFY(!m_editor->isVisible());
        // Every way ends the insert, so nothing beyond tester 1 reaches the table.
        QCOMPARE(m_module->inspectors.state(), DataSet::State::Browse);
        QCOMPARE(committed("SELECT ID FROM T_PRUEFER"), QStringList{"1"});
        // The editor belongs to the program again, not to a list that goes away.
        m_list.reset();
        QCOMPARE(m_editor->parentWidget(), nullptr);
    }

    // The editor shows whether the inspector has a password and can take it away, so that the
    // next sign-in sets a new one; "Abbrechen" keeps it.
    void passwordIsReset_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("Übernehmen") << true << QStringList{"-"};
        // The editor's button only marks the password as reset; Abbrechen leaves the stored PRAN
        // as it was inserted, while Übernehmen stores NULL, shown as '-'.
        QTest::newRow("Abbrechen") << false << QStringList{"195"};
    }
    void passwordIsReset()
    {
        QFETCH(bool, accept);
        open({"INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, PRAN) VALUES (1, 'JM', 'Meier', 195)"});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(m_editor->passwordLabel->text(), "gesetzt");
            QVERIFY(m_editor->passwordResetButton->isEnabled());
            QVERIFY(!m_editor->passwordResetButton->isDefault()); // Enter in a field keeps it
            m_editor->passwordResetButton->click();
            QCOMPARE(m_editor->passwordLabel->text(), "keines (neu bei der Anmeldung)");
            QVERIFY(!m_editor->passwordResetButton->isEnabled());
            (accept ? m_editor->okButton : m_editor->cancelButton)->click();
        });
        m_list->navigator()->button(DataNavigator::Edit)->click();
        // The handler was used and no dialog appeared that was not expected.
        QVERIFY(answers.allUsed());
        QVERIFY(answers.unexpected().isEmpty());
        QTEST(committed("SELECT COALESCE(CAST(PRAN AS VARCHAR(12)), '-') FROM T_PRUEFER"), "stored");
    }

    void trainingDateIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Both typed forms are stored as ISO dates, and an emptied field stores NULL, which the
        // query shows as '-'.
        QTest::newRow("whole date") << "15.06.2010"
                                    << "2010-06-15";
        QTest::newRow("single-digit day and month") << "1.2.2003"
                                                    << "2003-02-01";
        QTest::newRow("left empty") << ""
                                    << "-";
    }
    void trainingDateIsTyped()
    {
        QFETCH(QString, typed);
        open({"INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, PRDATAUSB) VALUES (1, 'M', 'Meier', '2001-07-31')"});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            QLineEdit* date = m_editor->trainingDateEdit->lineEdit();
            // The stored 2001-07-31 is shown in day.month.year form.
            QCOMPARE(date->text(), "31.07.2001");
            date->setFocus();
            date->selectAll();
            // Clears the whole field so that only the typed text stays.
            QTest::keyClick(date, Qt::Key_Delete);
            typeText(date, typed);
            // The field keeps the text exactly as typed and does not reformat it while typing.
            QCOMPARE(date->text(), typed);
            m_editor->okButton->click();
        });
        m_list->editInspector();
        QFETCH(QString, stored);
        QCOMPARE(committed("SELECT COALESCE(CAST(PRDATAUSB AS VARCHAR(10)), '-') FROM T_PRUEFER"), QStringList{stored});
    }

    void halfADateIsRefusedByName()
    {
        open({tester(1, "M", "Herr")});
        ModalAnswers answers;
        // A single Ok for the one refusal expected.
        answers.answerMessage(QMessageBox::Ok);
        answers.handleDialog([&](QDialog&) {
            // An empty field's calendar opens at today, not at some minimum date.
            m_editor->trainingDateEdit->openCalendar();
            QCOMPARE(m_editor->trainingDateEdit->calendar()->selectedDate(), QDate::currentDate());
            QCOMPARE(m_editor->trainingDateEdit->calendar()->monthShown(), QDate::currentDate().month());
            // Hidden again so that the popup does not take the keys typed next.
            m_editor->trainingDateEdit->calendar()->hide();
            typeText(m_editor->trainingDateEdit->lineEdit(), "15.06.");
            m_editor->okButton->click();
            // The refused date keeps the editor open with the input.
            QVERIFY(m_editor->isVisible());
            m_editor->cancelButton->click();
        });
        m_list->editInspector();
        // Only the refusal appeared; Abbrechen asks nothing more.
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().text,
                 "Der Wert \"15.06.\" im Feld \"Datum\" ist kein gültiges Datum (TT.MM.JJJJ).");
    }

    void headersAreNotCut()
    {
        open();
        checkHeadersFit();
    }
};

QX_TEST_MAIN(TestInspectorWindows)
#include "tst_inspectorwindows.moc"
