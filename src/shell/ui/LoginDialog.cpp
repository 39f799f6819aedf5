/*
 * Signs an inspector in step by step. The short name is looked up in the inspectors data set, or a
 * new inspector is created for it. Then the password's sum is compared with the stored one, or,
 * when none is stored, the password is entered twice and its sum is stored. Enter in a field runs
 * that field's step through the event filter, and "Anmelden" runs whichever step is still open.
 * The outcome goes to the shared WindowSelection: the short name as soon as it is looked up, and
 * the inspector id only while someone is signed in.
 */
#include "shell/ui/LoginDialog.h"

#include "data/DataModule.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/RecordCreation.h"
#include "shell/PasswordSum.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

LoginDialog::LoginDialog(DataModule& module, RecordEditors& editors, WindowSelection& selection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_module(module)
    , m_editors(editors)
    , m_selection(selection)
{
    setObjectName("LoginDialog");
    setWindowTitle("Benutzeranmeldung");
    userEdit = new QLineEdit(this);
    userEdit->setObjectName("userEdit");
    userEdit->setMaxLength(20);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName("passwordEdit");
    passwordEdit->setEchoMode(QLineEdit::Password);
    repeatEdit = new QLineEdit(this);
    repeatEdit->setObjectName("repeatEdit");
    repeatEdit->setEchoMode(QLineEdit::Password);
    repeatLabel = new QLabel("Passwort wiederholen:", this);
    hintLabel = new QLabel("Noch kein Passwort: bitte ein neues zweimal eingeben.", this);
    hintLabel->setObjectName("hintLabel");
    const DialogButtons buttons = makeDialogButtons(this, "Anmelden");
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    auto* form = new QFormLayout(this);
    form->addRow("Benutzer:", userEdit);
    form->addRow("Passwort:", passwordEdit);
    form->addRow(repeatLabel, repeatEdit);
    form->addRow(hintLabel);
    form->addRow(buttons.row);
    for (QLineEdit* edit : {userEdit, passwordEdit, repeatEdit})
        edit->installEventFilter(this);
    connect(okButton, &QPushButton::clicked, this, &LoginDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &LoginDialog::reject);
    // The repeat field starts hidden and appears only for an inspector without a stored sum.
    setRepeatVisible(false);
    setMinimumWidth(360);
}

void LoginDialog::setRepeatVisible(bool visible)
{
    repeatLabel->setVisible(visible);
    repeatEdit->setVisible(visible);
    hintLabel->setVisible(visible);
    if (isVisible())
        adjustSize();
}

void LoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts a new sign-in: the passwords and the signed-in flag are reset, while the
    // short name stays.
    passwordEdit->clear();
    repeatEdit->clear();
    m_signedIn = false;
    userEdit->setFocus();
    // In the middle of the screen, not over the corner of a main window at the top.
    adjustSize();
    if (const QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The default button would close the window on Enter; Enter belongs to the fields here.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Every press of Return or Enter is swallowed, even in an empty field; all other keys pass
        // through.
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // The step runs on key release and only for a non-empty field, so Enter in an empty field does
    // nothing.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !edit || edit->text().isEmpty())
        return false;
    if (edit == userEdit)
        onUserEntered();
    else if (edit == passwordEdit)
        onPasswordEntered();
    else
        onRepeatEntered();
    return true;
}

void LoginDialog::onUserEntered()
{
    // Short names are compared upper-cased, so "mü" and "MÜ" find the same inspector.
    const QString key = userEdit->text().toUpper();
    m_foundKey = key;
    m_selection.signedInInspectorKey = key;
    // The id is cleared before the search, so a failed lookup leaves nobody found.
    m_selection.signedInInspectorId = 0;
    DataSet& inspectors = m_module.inspectors;
    runShowingErrors(this, "Der Prüfer konnte nicht gesucht oder angelegt werden.", [&] {
        inspectors.first();
        if (inspectors.locate("PRNAMEKURZ", key)) {
            m_selection.signedInInspectorId = inspectors.field("ID").asInteger();
            // A password once set is checked, never set anew; without one (null) it is set now:
            // no password of plain letters has the sum 0 that null reads as.
            const Field sum = inspectors.field("PRAN");
            m_storedSum = sum.asInteger();
            setRepeatVisible(sum.isNull());
            passwordEdit->setFocus();
            return;
        }
        int id = 0;
        try {
            // The editors complete the new record. When this returns 0, the id stays 0, the
            // password fields stay as they were and the name has to be entered again.
            id = createInspectorFor(m_module, m_editors, key);
        } catch (...) {
            // Left without its required fields, the new inspector is not kept; the login stays
            // at the short name.
            if (inspectors.state() == DataSet::State::Insert || inspectors.state() == DataSet::State::Edit)
                inspectors.cancel();
            throw;
        }
        m_selection.signedInInspectorId = id;
        if (id != 0) {
            setRepeatVisible(true);
            passwordEdit->setFocus();
        }
    });
}

void LoginDialog::onPasswordEntered()
{
    m_enteredSum = passwordSum(passwordEdit->text());
    // While the repeat field shows, a password is being set: the sum is kept for onRepeatEntered
    // and nothing is compared yet.
    if (repeatEdit->isVisible()) {
        repeatEdit->setFocus();
        return;
    }
    // The sums must match and an inspector must have been found; an id of 0 fails even when they
    // match.
    if (m_selection.signedInInspectorId != 0 && m_enteredSum == m_storedSum) {
        m_signedIn = true;
        accept();
        return;
    }
    Modal::error(this, "Das Passwort ist falsch!\nEingabe bitte wiederholen.");
    passwordEdit->clear();
    passwordEdit->setFocus();
}

void LoginDialog::onRepeatEntered()
{
    // On a mismatch both fields are cleared, so the password is typed twice afresh.
    if (repeatEdit->text() != passwordEdit->text()) {
        Modal::error(this, "Keine Übereinstimmung der Passwörter!\nEingabe bitte wiederholen.");
        passwordEdit->clear();
        repeatEdit->clear();
        passwordEdit->setFocus();
        return;
    }
    DataSet& inspectors = m_module.inspectors;
    const bool stored = runShowingErrors(this, "Das Passwort konnte nicht gespeichert werden.", [&] {
        inspectors.first();
        // Locating by id makes the edit land on the signed-in inspector, whatever record is
        // current. An inspector that is gone is reported through runShowingErrors.
        if (!inspectors.locate("ID", m_selection.signedInInspectorId))
            throw std::runtime_error("Den Prüfer gibt es nicht mehr.");
        inspectors.edit();
        inspectors.field("PRAN").setInteger(m_enteredSum);
        try {
            inspectors.post();
        } catch (...) {
            // A failed post is cancelled so the data set does not stay in edit state, and the
            // rethrow lets the error be shown.
            inspectors.cancel();
            throw;
        }
    });
    // When storing fails the dialog stays open and nobody is signed in.
    if (!stored)
        return;
    m_signedIn = true;
    accept();
}

void LoginDialog::onOkClicked()
{
    if (userEdit->text().isEmpty()) {
        userEdit->setFocus();
        return;
    }
    // A changed name, or no inspector found yet, repeats the lookup. If the password is still
    // empty it stops there, with the focus where onUserEntered put it.
    if (m_selection.signedInInspectorId == 0 || m_foundKey != userEdit->text().toUpper()) {
        onUserEntered();
        if (m_selection.signedInInspectorId == 0 || passwordEdit->text().isEmpty())
            return;
    }
    if (passwordEdit->text().isEmpty()) {
        passwordEdit->setFocus();
        return;
    }
    if (repeatEdit->isVisible()) {
        // The sum is taken here too, because "Anmelden" may come without Enter having been pressed
        // in the password field.
        m_enteredSum = passwordSum(passwordEdit->text());
        if (repeatEdit->text().isEmpty())
            repeatEdit->setFocus();
        else
            onRepeatEntered();
        return;
    }
    onPasswordEntered();
}

void LoginDialog::done(int result)
{
    // Accept, reject, Escape and the close box all end here, so each of them clears the id unless
    // m_signedIn was set just before accept.
    if (!m_signedIn)
        m_selection.signedInInspectorId = 0;
    QDialog::done(result);
}
