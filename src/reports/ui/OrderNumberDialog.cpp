/*
 * Asks for a protocol's order number. On "Übernehmen", onOkClicked hands the text to
 * OrderNumberEntry. It either shows that entry's message and keeps the dialog open, or stores the
 * cleaned number in m_orderNumber and accepts. ask returns the stored value, which is set only on
 * that accepting path.
 */
#include "reports/ui/OrderNumberDialog.h"

#include "gui/DialogButtons.h"
#include "gui/Modal.h"
#include "masterdata/OrderNumberEntry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OrderNumberDialog::OrderNumberDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("OrderNumberDialog");
    setWindowTitle("Eingabe Auftragsnummer");
    // The frame shows only a title, with no buttons of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No length limit on the field: a longer entry is refused with a message, not cut silently.
    orderEdit = new QLineEdit(this);
    orderEdit->setObjectName("orderEdit");
    orderEdit->setMinimumWidth(260);
    const DialogButtons buttons = makeDialogButtons(this, "Übernehmen");
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orderEdit);
    layout->addLayout(buttons.row);
    connect(okButton, &QPushButton::clicked, this, &OrderNumberDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &OrderNumberDialog::reject);
}

std::optional<QString> OrderNumberDialog::ask(QWidget* parent)
{
    OrderNumberDialog dialog(parent);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // In the code shown, accept is called only from onOkClicked, right after m_orderNumber is set.
    return dialog.orderNumber();
}

void OrderNumberDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    orderEdit->setFocus();
}

void OrderNumberDialog::onOkClicked()
{
    const OrderNumberEntry entry(orderEdit->text());
    // Any verdict other than Accepted leaves the dialog open with the entry as typed, so the user
    // can correct it.
    if (entry.verdict() != OrderNumberEntry::Verdict::Accepted) {
        Modal::error(this, entry.message());
        return;
    }
    // The value stored is the entry's cleaned number, not the raw field text.
    m_orderNumber = entry.orderNumber();
    accept();
}
