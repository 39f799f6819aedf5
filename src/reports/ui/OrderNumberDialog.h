#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

/// "Eingabe Auftragsnummer": asks for the order number of a protocol.
class OrderNumberDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OrderNumberDialog(QWidget* parent = nullptr);

    /// Shows the window modally. The order number taken over, without trailing blanks (empty when
    /// the entry held blanks only); nullopt for "Abbrechen", Escape and the close box.
    static std::optional<QString> ask(QWidget* parent);

    /// What "Übernehmen" took over; nullopt before that.
    const std::optional<QString>& orderNumber() const { return m_orderNumber; }

    QLineEdit* orderEdit;
    QPushButton* okButton;     // "Übernehmen"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    std::optional<QString> m_orderNumber;
};
