/*
 * Asks for the user name and password for a database server, and login() reads them back from the
 * fields.
 */
#include "shell/ui/ServerLoginDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ServerLoginDialog::ServerLoginDialog(const QString& server, const QString& proposedUser, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ServerLoginDialog");
    setWindowTitle("Anmeldung am Datenbankserver");
    userEdit = new QLineEdit(proposedUser, this);
    userEdit->setObjectName("userEdit");
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName("passwordEdit");
    passwordEdit->setEchoMode(QLineEdit::Password);
    okButton = new QPushButton("OK", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Abbrechen", this);
    cancelButton->setObjectName("cancelButton");

    auto* form = new QFormLayout;
    // The server name is shown as a label only and cannot be edited.
    form->addRow("Server:", new QLabel(server, this));
    form->addRow("Benutzer:", userEdit);
    form->addRow("Kennwort:", passwordEdit);
    auto* hint = new QLabel("Das Kennwort gilt, bis das Programm endet; es wird nicht gespeichert.", this);
    hint->setObjectName("passwordHint");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(hint);
    column->addLayout(buttons);
    (proposedUser.isEmpty() ? userEdit : passwordEdit)->setFocus();

    // OK accepts without checking the fields, so an empty user or password can be returned.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ServerLogin ServerLoginDialog::login() const
{
    // The user name loses its surrounding spaces, while the password is returned exactly as typed,
    // so spaces in it count.
    return {userEdit->text().trimmed(), passwordEdit->text()};
}
