// The order-number and comment dialogs: what they accept, what they hand back and store.
#include "gui/WindowSelection.h"
#include "masterdata/ui/CommentDialog.h"
#include "masterdata/ui/OrderNumberDialog.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Compared character for character with the dialog's message, so both constants must change
// together with the dialog's texts.
const QString kEmptyMessage = "Es wurden keine Zeichen für die Auftragsnummer einegeben!\n"
                              "Bitte geben Sie eine Auftragsnummer ein.";
const QString kTooLongMessage = "Die Anzahl der Zeichen für die Auftragsnummer ist zu groß!\n"
                                "Bitte verringern Sie die Anzahle der Zeichen.";
}

// The fixture supplies createDatabase, activate, committed, release and the database and module
// members.
class TestEntryDialogs : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    void cleanup() { release(); }

    // Each row gives the typed text, the error message expected (empty when accepted) and the
    // order number handed back.
    void orderNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("orderNumber");
        // 24 characters are accepted and 25 are rejected. "blanks only" is accepted as an empty
        // number, and trailing blanks are cut. 23 characters plus 2 blanks are rejected, so the
        // length is checked before the cut.
        QTest::newRow("24 characters") << QString(24, u'7') << QString() << QString(24, u'7');
        QTest::newRow("25 characters") << QString(25, u'7') << kTooLongMessage << QString();
        QTest::newRow("nothing") << QString() << kEmptyMessage << QString();
        QTest::newRow("blanks only") << "   " << QString() << QString();
        QTest::newRow("trailing blanks") << "AU-17  " << QString() << "AU-17";
        QTest::newRow("too long before blanks are cut") << QString(23, u'7') + "  " << kTooLongMessage << QString();
    }
    void orderNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        WindowSelection selection;
        // The preset "alt" shows that every row overwrites the number, cancelled rows too, since
        // they expect an empty one.
        selection.orderNumberText = "alt";
        OrderNumberDialog dialog(selection);
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(dialog.focusWidget(), dialog.orderEdit);
            typeText(dialog.orderEdit, typed);
            if (!message.isEmpty())
                answers.answerMessage(QMessageBox::Cancel);
            dialog.okButton->click();
            QCOMPARE(dialog.isVisible(), !message.isEmpty());
            if (dialog.isVisible())
                dialog.cancelButton->click();
        });
        Modal::exec(dialog);
        QCOMPARE(answers.messages().isEmpty(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(answers.messages().first().text, message);
            // Both error messages carry the title "Error".
            QCOMPARE(answers.messages().first().title, "Error");
        }
        QTEST(selection.orderNumberText, "orderNumber");
    }

    // The comment goes into the current test of the device view's list; at most 256 characters.
    void comment()
    {
        createDatabase(deviceRows());
        activate();
        DataSet& tests = m_module->deviceTests;
        // Positions the device view's test list on test 2, which receives the comment.
        tests.first();
        QVERIFY(tests.locate("ID", 2));
        CommentDialog dialog(*m_module);
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            QVERIFY(dialog.noteText->toPlainText().startsWith("ACHTUNG !\n\nIm unteren Fenster kann ein Kommentar"
                                                              " in das Protokoll \n"));
            typeText(dialog.commentEdit, "Kabel erneuert");
            // With 300 more characters the text would reach 15 + 300 = 315, but the editor holds
            // at most MaxLength.
            dialog.commentEdit->insertPlainText("\n" + QString(300, u'x'));
            QCOMPARE(dialog.commentEdit->toPlainText().size(), CommentDialog::MaxLength);
            dialog.okButton->click();
        });
        // The second opening shows the stored comment; typing and then Cancel must leave it
        // unchanged.
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(dialog.commentEdit->toPlainText().left(15), "Kabel erneuert\n");
            typeText(dialog.commentEdit, "verworfen");
            dialog.cancelButton->click();
        });
        Modal::exec(dialog);
        Modal::exec(dialog);
        const QString stored = committed("SELECT PCOMMENT FROM T_PDATEN WHERE ID = 2").value(0);
        QCOMPARE(stored.size(), CommentDialog::MaxLength);
        QVERIFY(stored.startsWith("Kabel erneuert\nxxx"));
        // Only the one test has a comment, so no other row was written.
        QCOMPARE(m_db->column("SELECT COUNT(PCOMMENT) FROM T_PDATEN"), QStringList{"1"});
    }
};

QX_TEST_MAIN(TestEntryDialogs)
#include "tst_entrydialogs.moc"
