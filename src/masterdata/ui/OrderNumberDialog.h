#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
struct WindowSelection;

/// "Eingabe Auftragsnummer": asks for the order number of a protocol and leaves it in
/// orderNumberText; empty when the user cancels or enters blanks only.
class OrderNumberDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OrderNumberDialog(WindowSelection& selection, QWidget* parent = nullptr);

    /// Shows the window modally and returns the order number entered; empty for none.
    static QString ask(WindowSelection& selection, QWidget* parent);

    /// "Abbrechen" and Escape.
    void reject() override;

    QLineEdit* orderEdit;
    QPushButton* okButton;     // "Übernehmen"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    WindowSelection& m_selection;
};
