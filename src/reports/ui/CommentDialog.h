#pragma once

#include <QDialog>

#include <optional>

class QPlainTextEdit;
class QPushButton;

/// "Eingabe Kommentar": the comment of a test, printed under "Bemerkungen" in its protocol.
class CommentDialog : public QDialog
{
    Q_OBJECT
public:
    /// PCOMMENT holds this many characters, line breaks included.
    static constexpr int MaxLength = 256;

    /// The entry starts with comment.
    explicit CommentDialog(const QString& comment = {}, QWidget* parent = nullptr);

    /// Shows the window modally, the entry starting with comment. The text taken over by
    /// "Übernehmen", lines joined by line breaks; nullopt for "Abbrechen", Escape and the close box.
    static std::optional<QString> ask(const QString& comment, QWidget* parent);

    /// The entry's text.
    QString comment() const;

    QPlainTextEdit* noteText;
    QPlainTextEdit* commentEdit;
    QPushButton* okButton;     // "Übernehmen"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refuseBeyondLimit();
};
