// The tester list and editor on a real database: numbering, the salutation box, required fields
// and the cancel rules.
#include "gui/DataNavigator.h"
#include "masterdata/ui/InspectorEditor.h"
#include "masterdata/ui/InspectorListWindow.h"
#include "support/windows/ListEditorFixture.h"
#include "support/windows/ModalAnswers.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

class TestInspectorWindows : public QObject, private ListEditorFixture<InspectorListWindow, InspectorEditor>
{
    Q_OBJECT

    static QString tester(int id, const QString& shortName, const QString& salutation)
    {
        return QString("INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, ANREDE) VALUES (%1, '%2', 'Name %2', '%3')")
            .arg(id)
            .arg(shortName, salutation);
    }

private slots:
    void cleanup() { closeWindows(); }

    void insertWithoutBlocking()
    {
        open();
        ModalAnswers answers;
        m_list->navigator()->button(DataNavigator::Insert)->click();
        QVERIFY(m_editor->isVisible());
        QVERIFY(answers.dialogs().isEmpty());
        QCOMPARE(m_editor->edit("ID")->text(), "1");
        typeInto("PRNAMEKURZ", "JM");
        // Moving in the list posts the new tester, which is refused without a surname.
        answers.answerMessage(QMessageBox::Ok);
        m_list->navigator()->button(DataNavigator::First)->click();
        QCOMPARE(answers.messages().first().title, "Error");
        QCOMPARE(m_module->inspectors.state(), DataSet::State::Insert);
        // Without a surname the editor stays open with the entries.
        answers.answerMessage(QMessageBox::Ok);
        m_editor->okButton->click();
        QCOMPARE(answers.messages().size(), 2);
        QCOMPARE(answers.messages().last().text, "Feld 'NACHNAME' muss einen Wert haben");
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_editor->edit("PRNAMEKURZ")->text(), "JM");
        typeInto("NACHNAME", "Müller");
        m_editor->salutationBox->setEditText("Frau Dr.");
        m_editor->okButton->click();
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(committed("SELECT ID || ' ' || PRNAMEKURZ || ' ' || NACHNAME || ' ' || ANREDE FROM T_PRUEFER"),
                 QStringList{"1 JM Müller Frau Dr."});
    }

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
        m_module->inspectors.locate("ID", testerId);
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(m_editor->salutationBox->count(), 3); // duplicates included
            QTEST(m_editor->salutationBox->currentIndex(), "selected");
            m_editor->cancelButton->click();
        });
        m_list->navigator()->button(DataNavigator::Edit)->click();
        QCOMPARE(answers.dialogs(), QStringList{"InspectorEditor"});
    }

    void cancelRules()
    {
        open({tester(4, "A", "Herr")});
        DataSet& inspectors = m_module->inspectors;
        m_list->insertInspector();
        QCOMPARE(inspectors.field("ID").asInteger(), 5);
        typeInto("NACHNAME", "Neu");
        m_editor->cancelButton->click();
        QCOMPARE(inspectors.recordCount(), 1);

        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            typeInto("NACHNAME", "Anders");
            m_editor->cancelButton->click();
        });
        m_list->editInspector();
        QCOMPARE(committed("SELECT NACHNAME FROM T_PRUEFER"), QStringList{"Name A"});
    }
};

QX_TEST_MAIN(TestInspectorWindows)
#include "tst_inspectorwindows.moc"
