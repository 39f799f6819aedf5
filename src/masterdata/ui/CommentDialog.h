#pragma once

#include <QDialog>

class DataModule;
class QPlainTextEdit;
class QPushButton;

/// "Eingabe Kommentar": the comment of the current test of the device view's test list, shown
/// under "Bemerkungen" in its protocol. "Übernehmen" stores it.
class CommentDialog : public QDialog
{
    Q_OBJECT
public:
    /// PCOMMENT holds this many characters, line breaks included.
    static constexpr int MaxLength = 256;

    explicit CommentDialog(DataModule& module, QWidget* parent = nullptr);

    QPlainTextEdit* noteText;
    QPlainTextEdit* commentEdit;
    QPushButton* okButton;     // "Übernehmen"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();
    void refuseBeyondLimit();

    DataModule& m_module;
};
