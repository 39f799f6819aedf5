#pragma once

#include "data/ServerLogin.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

/// "Anmeldung am Datenbankserver": user and password for a database on a server. The password
/// is kept only while the program runs: this platform offers no key store the program uses.
class ServerLoginDialog : public QDialog
{
    Q_OBJECT
public:
    ServerLoginDialog(const QString& server, const QString& proposedUser, QWidget* parent = nullptr);

    ServerLogin login() const;

    QLineEdit* userEdit;
    QLineEdit* passwordEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
