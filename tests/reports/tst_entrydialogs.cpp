// The order-number and comment dialogs: what they accept and what they hand back.
#include "reports/ui/CommentDialog.h"
#include "reports/ui/OrderNumberDialog.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// These texts are compared character for character with the message box the dialog shows, so they
// must match the dialog's strings exactly.
const QString kEmptyMessage = "Es wurden keine Zeichen für die Auftragsnummer einegeben!\n"
                              "Bitte geben Sie eine Auftragsnummer ein.";
const QString kTooLongMessage = "Die Anzahl der Zeichen für die Auftragsnummer ist zu groß!\n"
                                "Bitte verringern Sie die Anzahle der Zeichen.";
}

class TestEntryDialogs : public QObject
{
    Q_OBJECT

private slots:
    void orderNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");      // empty: accepted
        // A null QVariant means ask returns no value; QVariant(QString("")) means an empty number
        // was accepted.
        QTest::addColumn<QVariant>("orderNumber"); // null: none handed back ("Abbrechen")
        // The limit lies between these two rows: 24 characters are accepted and 25 are refused.
        QTest::newRow("24 characters") << QString(24, u'7') << QString() << QVariant(QString(24, u'7'));
        QTest::newRow("25 characters") << QString(25, u'7') << kTooLongMessage << QVariant();
        QTest::newRow("nothing") << QString() << kEmptyMessage << QVariant();
        // Blanks alone are accepted and come back trimmed to an empty string, not refused as
        // "nothing".
        QTest::newRow("blanks only") << "   " << QString() << QVariant(QString(""));
        QTest::newRow("trailing blanks") << "AU-17  " << QString() << QVariant("AU-17");
        // 23 sevens plus two blanks make 25 characters, which are refused, so the length is
        // checked before trailing blanks are cut.
        QTest::newRow("too long before blanks are cut") << QString(23, u'7') + "  " << kTooLongMessage << QVariant();
    }
    void orderNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QVariant, orderNumber);
        ModalAnswers answers;
        // The handler runs while the dialog is shown modally inside ask.
        answers.handleDialog([&](QDialog& shown) {
            auto& dialog = dynamic_cast<OrderNumberDialog&>(shown);
            QCOMPARE(dialog.focusWidget(), dialog.orderEdit);
            typeText(dialog.orderEdit, typed);
            // The Cancel answer for the expected message box is queued before OK is clicked,
            // because the box appears during the click.
            if (!message.isEmpty())
                answers.answerMessage(QMessageBox::Cancel);
            dialog.okButton->click();
            // A refused number leaves the dialog open; an accepted one closes it.
            QCOMPARE(dialog.isVisible(), !message.isEmpty());
            // Cancelling closes the dialog that was left open, so ask returns with no value.
            if (dialog.isVisible())
                dialog.cancelButton->click();
        });
        const std::optional<QString> answer = OrderNumberDialog::ask(nullptr);
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.messages().isEmpty(), message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(answers.messages().first().text, message);
            QCOMPARE(answers.messages().first().title, "Error");
        }
        QCOMPARE(answer.has_value(), !orderNumber.isNull());
        // "-" stands for no value, so value and presence are checked in one comparison.
        QCOMPARE(answer.value_or("-"), orderNumber.isNull() ? "-" : orderNumber.toString());
    }

    // The typed comment comes back as it stands, at most 256 characters; "Abbrechen" gives none.
    void comment()
    {
        ModalAnswers answers;
        answers.handleDialog([](QDialog& shown) {
            auto& dialog = dynamic_cast<CommentDialog&>(shown);
            QVERIFY(dialog.noteText->toPlainText().startsWith("ACHTUNG !\n\nIm unteren Fenster kann ein Kommentar"
                                                              " in das Protokoll \n"));
            QCOMPARE(dialog.focusWidget(), dialog.commentEdit);
            typeText(dialog.commentEdit, "Kabel erneuert");
            // "Kabel erneuert", a line break and 300 characters make 315, and the edit keeps only
            // MaxLength of them.
            dialog.commentEdit->insertPlainText("\n" + QString(300, u'x'));
            QCOMPARE(dialog.commentEdit->toPlainText().size(), CommentDialog::MaxLength);
            dialog.okButton->click();
        });
        const std::optional<QString> taken = CommentDialog::ask({}, nullptr);
        QVERIFY(taken.has_value());
        QCOMPARE(taken->size(), CommentDialog::MaxLength);
        // The typed start survives, so the cut drops characters from the end.
        QVERIFY(taken->startsWith("Kabel erneuert\nxxx"));

        // Offered again with what was typed: it stands in the entry, and "Abbrechen" drops the change.
        answers.handleDialog([](QDialog& shown) {
            auto& dialog = dynamic_cast<CommentDialog&>(shown);
            // The second ask is given the earlier comment, and the entry opens with it.
            QCOMPARE(dialog.commentEdit->toPlainText(), "Kabel erneuert");
            typeText(dialog.commentEdit, " verworfen");
            dialog.cancelButton->click();
        });
        // Cancelling gives no value even though the text was changed.
        QVERIFY(!CommentDialog::ask("Kabel erneuert", nullptr).has_value());
        QVERIFY(answers.allUsed());
    }
};

QX_TEST_MAIN(TestEntryDialogs)
#include "tst_entrydialogs.moc"
