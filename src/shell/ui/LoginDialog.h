#pragma once

#include <QDialog>

class DataModule;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordEditors;
struct WindowSelection;

/// "Benutzeranmeldung": an inspector signs in with the short name and the password whose sum
/// T_PRUEFER.PRAN keeps; an inspector without one (new here, created by an import or the inspector
/// list, or reset in the inspector editor) sets it by entering it twice. Enter in a field takes its
/// step; "Anmelden" takes the next one. The result is the signed-in inspector of the selection. The
/// sum identifies; it keeps no one out.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    /// editors complete a new inspector.
    LoginDialog(DataModule& module, RecordEditors& editors, WindowSelection& selection, QWidget* parent = nullptr);

    /// Closing without a completed sign-in leaves nobody signed in (the short name stays).
    void done(int result) override;

    QLineEdit* userEdit;
    QLineEdit* passwordEdit;
    QLabel* repeatLabel;
    QLineEdit* repeatEdit;
    QLabel* hintLabel;         // says when a password is to be set
    QPushButton* okButton;     // "Anmelden"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onUserEntered();
    void onPasswordEntered();
    void onRepeatEntered();
    void onOkClicked();
    /// Asks for the password again when it is to be set.
    void setRepeatVisible(bool visible);

    DataModule& m_module;
    RecordEditors& m_editors;
    WindowSelection& m_selection;
    bool m_signedIn = false;
    qint32 m_storedSum = 0;
    qint32 m_enteredSum = 0;
    QString m_foundKey; // the short name the inspector was looked up for
};
