/*
 * Dialog for a test comment: a read-only yellow note sits above an editable box that may hold at
 * most MaxLength characters. The limit is enforced twice. The constructor cuts the starting
 * comment, and refuseBeyondLimit trims every later change at the cursor. ask creates the dialog,
 * runs it modally and returns the text only when it was accepted.
 */
#include "reports/ui/CommentDialog.h"

#include "gui/DialogButtons.h"
#include "gui/Modal.h"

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

CommentDialog::CommentDialog(const QString& comment, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CommentDialog");
    setWindowTitle("Eingabe Kommentar");
    noteText = new QPlainTextEdit(this);
    noteText->setObjectName("noteText");
    noteText->setReadOnly(true);
    noteText->setFocusPolicy(Qt::NoFocus);
    noteText->setPlainText(kNoteLines.join(u'\n'));
    noteText->setStyleSheet("QPlainTextEdit { background: #ffff80; color: black; }");
    // Sized for all the note lines plus one spare line and 8 pixels, so the note shows without
    // scrolling; with 7 lines at 16 px spacing, that is 16 × 8 + 8 = 136 px.
    noteText->setFixedHeight(noteText->fontMetrics().lineSpacing() * (kNoteLines.size() + 1) + 8);
    commentEdit = new QPlainTextEdit(this);
    commentEdit->setObjectName("commentEdit");
    // Tab moves the focus on instead of inserting a tab character.
    commentEdit->setTabChangesFocus(true);
    // Cut here because textChanged is connected only further down, so refuseBeyondLimit does not
    // see this starting text.
    commentEdit->setPlainText(comment.left(MaxLength));
    const DialogButtons buttons = makeDialogButtons(this, "Übernehmen");
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteText);
    layout->addWidget(commentEdit);
    layout->addLayout(buttons.row);
    connect(commentEdit, &QPlainTextEdit::textChanged, this, &CommentDialog::refuseBeyondLimit);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 380);
}

void CommentDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The cursor goes to the end, so text handed back in, such as a comment whose storing failed,
    // can be continued straight away.
    commentEdit->moveCursor(QTextCursor::End);
    commentEdit->setFocus();
}

void CommentDialog::refuseBeyondLimit()
{
    const QString text = commentEdit->toPlainText();
    if (text.size() <= MaxLength)
        return;
    // What went beyond the limit is taken back where it was typed or pasted.
    const int excess = int(text.size()) - MaxLength;
    QTextCursor cursor = commentEdit->textCursor();
    const int end = cursor.position();
    // Clamped at 0 so the anchor never lands before the start of the text.
    cursor.setPosition(std::max(end - excess, 0));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    commentEdit->setTextCursor(cursor);
}

std::optional<QString> CommentDialog::ask(const QString& comment, QWidget* parent)
{
    CommentDialog dialog(comment, parent);
    // Any result other than Accepted yields nullopt.
    if (Modal::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.comment();
}

QString CommentDialog::comment() const
{
    return commentEdit->toPlainText();
}
