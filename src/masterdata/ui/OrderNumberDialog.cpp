/*
 * Asks modally for an order number. ask clears orderNumberText, runs the dialog and returns what
 * onOkClicked left there. OrderNumberEntry judges the typed text: only an accepted entry is
 * stored, any other keeps the dialog open with the entry's message, and cancelling clears the
 * text.
 */
#include "masterdata/ui/OrderNumberDialog.h"

#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/OrderNumberEntry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OrderNumberDialog::OrderNumberDialog(WindowSelection& selection, QWidget* parent)
    : QDialog(parent)
    , m_selection(selection)
{
    setObjectName("OrderNumberDialog");
    setWindowTitle("Eingabe Auftragsnummer");
    // The title bar has no close box; Escape still reaches reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No length limit on the field: a longer entry is refused with a message, not cut silently.
    orderEdit = new QLineEdit(this);
    orderEdit->setObjectName("orderEdit");
    orderEdit->setMinimumWidth(260);
    okButton = new QPushButton("Übernehmen", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Abbrechen", this);
    cancelButton->setObjectName("cancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderEdit);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &OrderNumberDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &OrderNumberDialog::reject);
}

QString OrderNumberDialog::ask(WindowSelection& selection, QWidget* parent)
{
    // Cleared before showing, so no earlier number is returned.
    selection.orderNumberText.clear();
    OrderNumberDialog dialog(selection, parent);
    Modal::exec(dialog);
    return selection.orderNumberText;
}

void OrderNumberDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    orderEdit->setFocus();
}

void OrderNumberDialog::onOkClicked()
{
    const OrderNumberEntry entry(orderEdit->text());
    // Any verdict other than Accepted shows the entry's message and leaves the typed text in place
    // for correction.
    if (entry.verdict() != OrderNumberEntry::Verdict::Accepted) {
        Modal::error(this, entry.message());
        return;
    }
    m_selection.orderNumberText = entry.orderNumber();
    accept();
}

void OrderNumberDialog::reject()
{
    // Cleared here as well, so a cancel leaves no number even when the dialog is run without ask.
    m_selection.orderNumberText.clear();
    QDialog::reject();
}
