#pragma once

#include "data/ServerLogin.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "Auswahl Datenbank": proposes the database file chosen last time while it exists, lets the user
/// type, browse for or create one, and remembers the confirmed choice in gdspath.txt. A database on a server
/// ("host:/path/file.fdb") needs an account: asked once, checked by connecting, and kept in
/// serverLogin for every later connection; the user name is remembered for the next start.
class DatabaseSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    /// selectedPath is the program's selected database path; OK sets it, "Abbrechen" empties it.
    /// serverLogin, when given, is the account kept for server databases; OK on a server path
    /// asks for it unless it is set already for that server.
    DatabaseSelectionDialog(QString& selectedPath, const QString& databaseFolder, QWidget* parent = nullptr,
                            ServerLogin* serverLogin = nullptr);

    QLineEdit* pathEdit;
    QToolButton* browseButton;
    QPushButton* newButton;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QLabel* missingLabel; // says that the remembered file is gone

    /// The chooser's filter: database files of any letter case.
    static QString databaseFilter();

    void reject() override; // Escape acts like "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// A file of this computer is proposed and confirmed only while it exists: a confirmed missing
    /// file would be remembered and proposed at every start.
    static bool isMissingFile(const QString& path);
    void proposeRememberedDatabase();
    void onBrowseClicked();
    void onNewClicked();
    void onOkClicked();
    void onCancelClicked();
    /// Asks for the account and tries it; false when the user cancels or the server refuses.
    bool loginToServer(const QString& path);

    QString& m_selectedPath;
    QString m_databaseFolder;
    ServerLogin m_ownLogin;
    ServerLogin& m_serverLogin;
};
