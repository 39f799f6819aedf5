// The sign-in of inspectors on a real database: the password sum, known and new short names, the
// first password entered twice, and who is signed in after the window closes.
#include "data/DataModule.h"
#include "gui/WindowSelection.h"
#include "masterdata/HeadlessRecordEditors.h"
#include "shell/PasswordSum.h"
#include "shell/ui/LoginDialog.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {
/// An inspector editor left with "Abbrechen" before the required surname was entered.
class CancelledEditors : public HeadlessRecordEditors
{
public:
    bool completeNewInspector(DataSet&) override { return false; }
};

const QString kWrongPassword = "Das Passwort ist falsch!\nEingabe bitte wiederholen.";
const QString kNoMatch = "Keine Übereinstimmung der Passwörter!\nEingabe bitte wiederholen.";
}

class TestLoginDialog : public QObject, private ModuleFixture
{
    Q_OBJECT

    WindowSelection m_selection;
    HeadlessRecordEditors m_editors;
    std::unique_ptr<LoginDialog> m_dialog;

    void enter(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void open()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

private slots:
    void init()
    {
        createDatabase({"INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, PRAN) VALUES (1, 'JM', 'Meier', 195)",
                        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, PRAN) VALUES (2, 'Mm', 'Gemischt', 0)",
                        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (3, 'NP', 'Ohne')"});
        activate();
        m_selection = WindowSelection();
        m_dialog = std::make_unique<LoginDialog>(*m_module, m_editors, m_selection);
    }
    void cleanup()
    {
        m_dialog.reset();
        release();
    }

    void passwordSum_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("sum");
        QTest::newRow("abc") << "abc" << 294;
        QTest::newRow("ab") << "ab" << 195;
        QTest::newRow("ba") << "ba" << 195;
        QTest::newRow("an umlaut lowers it") << "ä" << -28;
        QTest::newRow("euro sign, byte 0x80") << "€" << -128;
        QTest::newRow("outside Windows-1252: '?'") << "ő" << 63;
    }
    void passwordSum()
    {
        QFETCH(QString, password);
        QTEST(::passwordSum(password), "sum");
    }

    // Any password with the stored sum signs in; the short name is typed in any case.
    void knownInspector_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("ab") << "ab" << true;
        QTest::newRow("ba, the same sum") << "ba" << true;
        QTest::newRow("abc") << "abc" << false;
    }
    void knownInspector()
    {
        QFETCH(QString, password);
        QFETCH(bool, signedIn);
        ModalAnswers answers;
        if (!signedIn)
            answers.answerMessage(QMessageBox::Cancel);
        open();
        enter(m_dialog->userEdit, "jm");
        QCOMPARE(m_selection.signedInInspectorId, 1);
        QVERIFY(!m_dialog->repeatEdit->isVisible());
        enter(m_dialog->passwordEdit, password);
        QCOMPARE(m_dialog->isVisible(), !signedIn);
        if (!signedIn) {
            QCOMPARE(answers.messages().value(0).text, kWrongPassword);
            QCOMPARE(answers.messages().value(0).title, "Error");
            QVERIFY(m_dialog->passwordEdit->text().isEmpty());
            m_dialog->reject(); // the close box
        }
        QCOMPARE(m_selection.signedInInspectorId, signedIn ? 1 : 0);
        QCOMPARE(m_selection.signedInInspectorKey, "JM"); // stays, also when not signed in
        QVERIFY(answers.allUsed());
    }

    // An inspector without a password (created by an import or the inspector list, or reset in
    // the inspector editor) sets one at the first sign-in, by entering it twice; from then on it
    // is checked.
    void inspectorWithoutPasswordSetsItAtTheFirstSignIn()
    {
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        open();
        enter(m_dialog->userEdit, "np");
        QCOMPARE(m_selection.signedInInspectorId, 3);
        QVERIFY(m_dialog->repeatEdit->isVisible());
        QVERIFY(m_dialog->hintLabel->isVisible());
        enter(m_dialog->passwordEdit, "abc");
        enter(m_dialog->repeatEdit, "abc");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_selection.signedInInspectorId, 3);
        QCOMPARE(committed("SELECT PRAN FROM T_PRUEFER WHERE ID = 3"), QStringList{"294"});

        open();
        enter(m_dialog->userEdit, "np");
        QVERIFY(!m_dialog->repeatEdit->isVisible());
        QVERIFY(!m_dialog->hintLabel->isVisible());
        enter(m_dialog->passwordEdit, "xyz");
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().text, kWrongPassword);
        enter(m_dialog->passwordEdit, "abc");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_selection.signedInInspectorId, 3);
    }

    // "Anmelden" takes the step Enter would take in the field that needs it next; "Abbrechen"
    // leaves nobody signed in. The window comes up in the middle of the screen.
    void buttonsAndPlace()
    {
        ModalAnswers answers;
        open();
        const QPoint middle = m_dialog->screen()->availableGeometry().center();
        QVERIFY2((m_dialog->geometry().center() - middle).manhattanLength() <= 10,
                 qPrintable(QString("centre at %1,%2").arg(m_dialog->geometry().center().x()).arg(middle.x())));
        QVERIFY(m_dialog->okButton->isDefault());
        typeText(m_dialog->userEdit, "np");
        m_dialog->okButton->click();
        QCOMPARE(m_selection.signedInInspectorId, 3);
        QVERIFY(m_dialog->passwordEdit->hasFocus());
        typeText(m_dialog->passwordEdit, "ab");
        m_dialog->okButton->click();
        QVERIFY(m_dialog->repeatEdit->hasFocus());
        typeText(m_dialog->repeatEdit, "ab");
        m_dialog->okButton->click();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(committed("SELECT PRAN FROM T_PRUEFER WHERE ID = 3"), QStringList{"195"});

        open();
        m_dialog->userEdit->clear(); // it keeps the last short name
        typeText(m_dialog->userEdit, "jm");
        typeText(m_dialog->passwordEdit, "ab");
        m_dialog->okButton->click(); // looks the name up and checks the password at once
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_selection.signedInInspectorId, 1);

        open();
        m_dialog->cancelButton->click();
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_selection.signedInInspectorId, 0);
        QVERIFY(answers.messages().isEmpty());
    }

    // A short name stored in mixed case is not found by typing it: typing creates the inspector of
    // its upper-case form, who sets the password by entering it twice; a repetition that differs
    // empties both fields.
    void newInspectorSetsThePassword()
    {
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        open();
        enter(m_dialog->userEdit, "Mm");
        QCOMPARE(m_selection.signedInInspectorId, 4);
        QCOMPARE(m_selection.signedInInspectorKey, "MM");
        QVERIFY(m_dialog->repeatEdit->isVisible());
        QVERIFY(m_dialog->passwordEdit->hasFocus());

        enter(m_dialog->passwordEdit, "geheim");
        QVERIFY(m_dialog->repeatEdit->hasFocus());
        enter(m_dialog->repeatEdit, "gehiem");
        QCOMPARE(answers.messages().value(0).text, kNoMatch);
        QVERIFY(m_dialog->passwordEdit->text().isEmpty());
        QVERIFY(m_dialog->repeatEdit->text().isEmpty());

        enter(m_dialog->passwordEdit, "abc");
        enter(m_dialog->repeatEdit, "abc");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_selection.signedInInspectorId, 4);
        QCOMPARE(committed("SELECT PRNAMEKURZ || ' ' || PRAN FROM T_PRUEFER WHERE ID = 4"), QStringList{"MM 294"});
        QCOMPARE(committed("SELECT PRNAMEKURZ FROM T_PRUEFER WHERE ID = 2"), QStringList{"Mm"});
    }

    // After a new inspector, the next sign-in of a known one checks the password instead of
    // setting it anew.
    void knownAfterNewChecksThePassword()
    {
        ModalAnswers answers;
        open();
        enter(m_dialog->userEdit, "neu");
        QVERIFY(m_dialog->repeatEdit->isVisible());
        m_dialog->reject();
        QCOMPARE(m_selection.signedInInspectorId, 0);
        open();
        QVERIFY(m_dialog->passwordEdit->text().isEmpty());
        enter(m_dialog->userEdit, "jm");
        QVERIFY(!m_dialog->repeatEdit->isVisible());
        enter(m_dialog->passwordEdit, "ab");
        QCOMPARE(m_selection.signedInInspectorId, 1);
        QCOMPARE(committed("SELECT PRAN FROM T_PRUEFER WHERE ID = 1"), QStringList{"195"});
    }

    // A new inspector that cannot be stored is not kept; nobody is signed in.
    void newInspectorLeftIncomplete()
    {
        CancelledEditors cancelled;
        LoginDialog dialog(*m_module, cancelled, m_selection);
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        dialog.show();
        enter(dialog.userEdit, "neu");
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY(answers.messages().first().text.startsWith("Der Prüfer konnte nicht"));
        QCOMPARE(m_selection.signedInInspectorId, 0);
        QVERIFY(!dialog.repeatEdit->isVisible());
        QCOMPARE(m_module->inspectors.state(), DataSet::State::Browse);
        enter(dialog.userEdit, "jm"); // the login goes on
        QCOMPARE(m_selection.signedInInspectorId, 1);
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PRUEFER"), QStringList{"3"});
    }

    void enterInAnEmptyFieldDoesNothing()
    {
        ModalAnswers answers;
        open();
        QTest::keyClick(m_dialog->userEdit, Qt::Key_Return);
        QTest::keyClick(m_dialog->passwordEdit, Qt::Key_Return);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(answers.messages().isEmpty());
        QCOMPARE(m_selection.signedInInspectorKey, QString());
    }
};

QX_TEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
