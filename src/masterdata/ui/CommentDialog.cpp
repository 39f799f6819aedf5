/*
 * Lets the user enter the PCOMMENT text of the current row of the module's deviceTests data set,
 * beneath a read-only note. Each time the dialog is shown, the edit box is filled from that row,
 * or emptied when the set is closed or has no current row. Input is cut back to MaxLength
 * characters as it is typed or pasted. "Übernehmen" edits the row, sets the field and posts it;
 * the dialog closes only when that succeeds, and otherwise shows the error and stays open.
 */
#include "masterdata/ui/CommentDialog.h"

#include "data/DataModule.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
const QStringList kNoteLines = {"ACHTUNG !",
                                "",
                                "Im unteren Fenster kann ein Kommentar in das Protokoll ",
                                "unter dem Punkt Bemerkungen eingefügt werden.",
                                "",
                                "Ist dieser Kommentar übernommen worden, können keine ",
                                "Änderungen mehr vorgenommen werden."};
}

CommentDialog::CommentDialog(DataModule& module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
{
    setObjectName("CommentDialog");
    setWindowTitle("Eingabe Kommentar");
    noteText = new QPlainTextEdit(this);
    noteText->setObjectName("noteText");
    noteText->setReadOnly(true);
    noteText->setFocusPolicy(Qt::NoFocus);
    noteText->setPlainText(kNoteLines.join(u'\n'));
    noteText->setStyleSheet("QPlainTextEdit { background: #ffff80; color: black; }");
    // The height fits the note's seven lines, one spare line and a small margin: with a line
    // spacing of 16 pixels that is 16 * 8 + 8 = 136 pixels.
    noteText->setFixedHeight(noteText->fontMetrics().lineSpacing() * (kNoteLines.size() + 1) + 8);
    commentEdit = new QPlainTextEdit(this);
    commentEdit->setObjectName("commentEdit");
    // Tab moves on to the buttons instead of putting a tab character into the comment.
    commentEdit->setTabChangesFocus(true);
    const DialogButtons buttons = makeDialogButtons(this, "Übernehmen");
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteText);
    layout->addWidget(commentEdit);
    layout->addLayout(buttons.row);
    connect(commentEdit, &QPlainTextEdit::textChanged, this, &CommentDialog::refuseBeyondLimit);
    connect(okButton, &QPushButton::clicked, this, &CommentDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 380);
}

void CommentDialog::showEvent(QShowEvent* event)
{
    // The comment is read from the row on every showing, so a reused dialog shows the current
    // test's comment rather than what was typed last time.
    QDialog::showEvent(event);
    DataSet& tests = m_module.deviceTests;
    const bool onRow = tests.isOpen() && tests.recNo() >= 0;
    commentEdit->setPlainText(onRow ? tests.field("PCOMMENT").asText() : QString());
    commentEdit->moveCursor(QTextCursor::End);
    commentEdit->setFocus();
}

void CommentDialog::refuseBeyondLimit()
{
    // This runs on each textChanged; removing text here fires the signal again, but that second
    // call finds the text within the limit and returns.
    const QString text = commentEdit->toPlainText();
    if (text.size() <= MaxLength)
        return;
    // What went beyond the limit is taken back where it was typed or pasted.
    const int excess = int(text.size()) - MaxLength;
    QTextCursor cursor = commentEdit->textCursor();
    const int end = cursor.position();
    // The text just entered ends at the cursor, so the excess is removed from just before it: with
    // 250 characters present and 10 pasted, the excess is 4 and the last 4 pasted characters go.
    // The start is clamped at 0 so the selection never begins before the text.
    cursor.setPosition(std::max(end - excess, 0));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    commentEdit->setTextCursor(cursor);
}

void CommentDialog::onOkClicked()
{
    DataSet& tests = m_module.deviceTests;
    const bool stored = runShowingErrors(this, "Der Kommentar konnte nicht gespeichert werden.", [&] {
        if (!tests.isOpen() || tests.recNo() < 0)
            throw std::runtime_error("Es ist keine Prüfung ausgewählt.");
        tests.edit();
        tests.field("PCOMMENT").setText(commentEdit->toPlainText());
        try {
            // A failed post would leave the row in edit state holding the new text; cancelling
            // restores the stored comment before the error goes on to runShowingErrors.
            tests.post();
        } catch (...) {
            tests.cancel();
            throw;
        }
    });
    if (stored)
        accept();
}
