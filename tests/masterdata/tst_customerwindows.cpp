// The customer list and editor on a real database: numbering and the editor's cancel rules.
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "masterdata/ui/CustomerListWindow.h"
#include "masterdata/ui/CustomerEditor.h"
#include "support/ActiveModule.h"
#include "support/KeyInput.h"
#include "support/ModalAnswers.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

class TestCustomerWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ActiveModule> m_env;
    std::unique_ptr<CustomerEditor> m_editor;
    std::unique_ptr<CustomerListWindow> m_list;

    void open(const QStringList& seed = {})
    {
        m_env = std::make_unique<ActiveModule>(seed);
        m_editor = std::make_unique<CustomerEditor>(m_env->module, m_env->shared);
        m_list = std::make_unique<CustomerListWindow>(m_env->module, m_env->shared, *m_editor, nullptr);
    }
    void typeInto(const QString& field, const QString& text)
    {
        QLineEdit* edit = m_editor->edit(field);
        edit->setFocus();
        edit->selectAll();
        typeText(edit, text);
    }
    static QString customer(int id, const QString& number)
    {
        return QString("INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (%1, %1, '%2', 'Kunde %2')")
            .arg(id)
            .arg(number);
    }

private slots:
    void cleanup()
    {
        m_list.reset();
        m_editor.reset();
        m_env.reset();
    }

    void numbering_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("expected");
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
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(m_editor->edit("KUNDENNR")->text(), expected);
            typeInto("NACHNAME", "Jürgens");
            m_editor->okButton->click();
        });
        m_list->navigator()->button(DataNavigator::Insert)->click();
        QCOMPARE(answers.dialogs(), QStringList{"CustomerEditor"});
        const QString where = " FROM T_ADRESSEN WHERE NACHNAME = 'Jürgens'";
        QCOMPARE(m_env->committed("SELECT ID" + where), QStringList{expected});
        QCOMPARE(m_env->db.column("SELECT ID_KUNDE" + where), QStringList{expected});
        QCOMPARE(m_env->db.column("SELECT KUNDENNR" + where), QStringList{expected});
    }

    void cancelRules()
    {
        open({customer(10001, "10001")});
        DataSet& customers = m_env->module.customers;
        ModalAnswers answers;
        // "Abbruch" after the insert button removes the new customer.
        answers.handleDialog([&](QDialog&) {
            typeInto("NACHNAME", "Neu");
            m_editor->cancelButton->click();
        });
        m_list->insertCustomer();
        QCOMPARE(customers.recordCount(), 1);
        QCOMPARE(customers.state(), DataSet::State::Browse);

        // "Abbruch" after a double-click leaves the customer as it was, after an insert before.
        customers.first();
        m_list->grid()->rowActivated(0);
        QVERIFY(m_editor->isVisible()); // without blocking the list
        QCOMPARE(m_env->shared.editMode, SharedValues::EditMode::Edit);
        typeInto("NACHNAME", "Geändert");
        QCOMPARE(customers.field("NACHNAME").asText(), "Geändert");
        m_editor->cancelButton->click();
        QVERIFY(!m_editor->isVisible());
        QCOMPARE(customers.field("NACHNAME").asText(), "Kunde 10001");
        QCOMPARE(m_env->committed("SELECT NACHNAME FROM T_ADRESSEN"), QStringList{"Kunde 10001"});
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
        m_list->navigator()->button(DataNavigator::Edit)->click();
        answers.answerMessage(QMessageBox::Ok);
        m_list->navigator()->button(DataNavigator::Last)->click();
        m_list->navigator()->button(DataNavigator::Delete)->click();
        QCOMPARE(answers.messages().last().text, "Datensatz löschen?");
        QCOMPARE(m_env->committed("SELECT ORT FROM T_ADRESSEN"), QStringList{"Köln"});
    }
};

QX_TEST_MAIN(TestCustomerWindows)
#include "tst_customerwindows.moc"
