/*
 * Lets the user pick a database, writing the choice into the caller's selectedPath. When shown,
 * the dialog proposes the path remembered in gdspath.txt. OK checks a server path by a login probe
 * and a local path by its existence, then stores the choice in gdspath.txt and accepts. Cancel and
 * every other reject clear the caller's path, so an empty path means nothing was chosen. Server
 * logins go to the caller's ServerLogin when one is given, else to m_ownLogin, and the last user
 * name is kept in dbuser.txt for the next login dialog.
 */
#include "shell/ui/DatabaseSelectionDialog.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Schema.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/ServerLoginDialog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// Kept in the database folder beside gdspath.txt, one UTF-8 user name on its first line.
const QString kUserFile = QStringLiteral("dbuser.txt");

QString rememberedUser(const QString& folder)
{
    QFile file(QDir(folder).filePath(kUserFile));
    // A missing or unreadable file gives an empty name, so the login dialog starts blank.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readLine()).trimmed() : QString();
}

void rememberUser(const QString& folder, const QString& user)
{
    // A convenience only: a failure to remember costs the user one more typing next time.
    QSaveFile file(QDir(folder).filePath(kUserFile));
    // QSaveFile replaces the file only on commit; a failed open or write leaves any earlier name
    // in place.
    if (file.open(QIODevice::WriteOnly) && file.write(user.toUtf8() + "\n") >= 0)
        file.commit();
}

// The account kept from an earlier choice serves another database on the same server.
bool accepts(const QString& path, const ServerLogin& login)
{
    // A throwaway connection: success means the kept login works for this path, and any
    // DatabaseError means the user has to be asked.
    Database probe;
    probe.setServerLogin(login);
    try {
        probe.open(path);
        probe.close();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}
}

DatabaseSelectionDialog::DatabaseSelectionDialog(QString& selectedPath, const QString& databaseFolder, QWidget* parent,
                                                 ServerLogin* serverLogin)
    : QDialog(parent)
    , m_selectedPath(selectedPath)
    , m_databaseFolder(databaseFolder)
    , m_serverLogin(serverLogin ? *serverLogin : m_ownLogin)
{
    setObjectName("DatabaseSelectionDialog");
    setWindowTitle("Auswahl Datenbank");
    // Left through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* label = new QLabel("Datenbank:", this);
    label->setObjectName("pathCaption");
    pathEdit = new QLineEdit(this);
    pathEdit->setObjectName("pathEdit");
    pathEdit->setMinimumWidth(420);
    pathEdit->setToolTip("Eine Datei dieses Rechners oder eine Datenbank auf einem Server: "
                         "server:/pfad/datei.fdb oder server/port:/pfad/datei.fdb");
    browseButton = new QToolButton(this);
    browseButton->setObjectName("browseButton");
    browseButton->setText("…");
    browseButton->setToolTip("Datenbankdatei suchen");
    newButton = new QPushButton("Neu...", this);
    newButton->setObjectName("newButton");
    newButton->setToolTip("Neue, leere Datenbank anlegen");
    const DialogButtons buttons = makeDialogButtons(this, "OK", newButton);
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    missingLabel = new QLabel(this);
    missingLabel->setObjectName("missingLabel");
    missingLabel->setWordWrap(true);
    // Hidden until proposeRememberedDatabase finds that the remembered file is gone.
    missingLabel->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(pathEdit, 1, 0);
    grid->addWidget(browseButton, 1, 1);
    grid->addWidget(missingLabel, 2, 0, 1, 2);
    grid->addLayout(buttons.row, 3, 0, 1, 2);

    connect(browseButton, &QToolButton::clicked, this, &DatabaseSelectionDialog::onBrowseClicked);
    connect(newButton, &QPushButton::clicked, this, &DatabaseSelectionDialog::onNewClicked);
    connect(okButton, &QPushButton::clicked, this, &DatabaseSelectionDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &DatabaseSelectionDialog::onCancelClicked);
}

QString DatabaseSelectionDialog::databaseFilter()
{
    // Both cases of each suffix are listed, for file systems where case matters.
    return "Datenbanken (*.IB *.DB *.FDB *.ib *.db *.fdb)";
}

void DatabaseSelectionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base class has shown the dialog, at every show, so the proposal always
    // reflects the file's current contents.
    proposeRememberedDatabase();
}

void DatabaseSelectionDialog::proposeRememberedDatabase()
{
    const GdsPathFile::Proposal proposal = GdsPathFile(m_databaseFolder).read();
    // A read error is only noted; the path edit stays as it was.
    if (!proposal.error.isEmpty()) {
        Modal::note(this, proposal.error);
        return;
    }
    // Only local files can be missing here, since isMissingFile never treats server paths as
    // missing.
    if (isMissingFile(proposal.path)) {
        // Proposing it again would only lead to the same failed connection.
        missingLabel->setText(QString("Die zuletzt gewählte Datenbank \"%1\" gibt es nicht mehr.").arg(proposal.path));
        missingLabel->show();
        adjustSize(); // already shown: make room for the line
        return;
    }
    // An empty proposal (no gdspath.txt) leaves the edit untouched.
    if (!proposal.path.isEmpty())
        pathEdit->setText(proposal.path);
}

bool DatabaseSelectionDialog::isMissingFile(const QString& path)
{
    // An empty path or a server path never counts as missing; only a local path that does not
    // exist does.
    return !path.isEmpty() && !isServerPath(path) && !QFileInfo::exists(path);
}

void DatabaseSelectionDialog::onBrowseClicked()
{
    const QString text = pathEdit->text();
    // The browse folder is the text up to and including its last slash: "/home/a/x.fdb" gives
    // "/home/a/", and text without a slash gives an empty folder.
    const QString folder = text.left(text.lastIndexOf(u'/') + 1);
    const QString chosen = Modal::openFileName(this, {"Datenbank auswählen", folder, text, databaseFilter()});
    if (!chosen.isEmpty())
        pathEdit->setText(chosen);
}

void DatabaseSelectionDialog::onNewClicked()
{
    // An existing file is never replaced, so the chooser asks nothing about one; we say so instead
    // and let the user choose another name.
    for (;;) {
        QString path = Modal::newFileName(
            this, {"Neue Datenbank anlegen", m_databaseFolder, "qxprotokoll.fdb", databaseFilter()});
        if (path.isEmpty())
            return;
        // A name without a suffix gets ".fdb": "kunde" becomes "kunde.fdb", and the existence
        // check below then tests that full name.
        if (QFileInfo(path).suffix().isEmpty())
            path += ".fdb";
        if (QFileInfo::exists(path)) {
            Modal::note(this,
                        QString("Die Datei \"%1\" gibt es bereits. Eine vorhandene Datei wird nicht "
                                "überschrieben; bitte einen neuen Namen wählen.")
                            .arg(path));
            continue;
        }
        // The new path goes into the edit only when creating the file succeeded; either way the
        // loop ends after one attempt.
        if (runShowingErrors(this, [&] { schema::createDatabaseFile(path); }))
            pathEdit->setText(path);
        return;
    }
}

bool DatabaseSelectionDialog::loginToServer(const QString& path)
{
    // The kept login is tried silently first. Only when it is missing or refused does the login
    // dialog appear, filled with the remembered user when there is no login yet, else with the
    // kept login's user.
    if (!m_serverLogin.isEmpty() && accepts(path, m_serverLogin))
        return true;
    ServerLoginDialog ask(serverOf(path),
                          m_serverLogin.isEmpty() ? rememberedUser(m_databaseFolder) : m_serverLogin.user, this);
    if (Modal::exec(ask) != QDialog::Accepted)
        return false;
    const ServerLogin login = ask.login();
    Database probe;
    probe.setServerLogin(login);
    // A refused new login is shown, and OK goes no further; m_serverLogin keeps its earlier value.
    if (!runShowingErrors(this, QString("Die Verbindung zur Datenbank \"%1\" ist fehlgeschlagen.").arg(path), [&] {
            probe.open(path);
            probe.close();
        }))
        return false;
    // Kept for later server paths in this dialog and, through the reference, for the caller.
    m_serverLogin = login;
    rememberUser(m_databaseFolder, login.user);
    return true;
}

void DatabaseSelectionDialog::onOkClicked()
{
    const QString typed = pathEdit->text();
    // A server path must pass the login first; local paths skip it.
    if (isServerPath(typed) && !loginToServer(typed))
        return;
    // An empty edit falls back to the caller's path. If that is empty too, it passes
    // isMissingFile, an empty line is written to gdspath.txt and the dialog accepts.
    const QString chosen = typed.isEmpty() ? m_selectedPath : typed;
    if (isMissingFile(chosen)) {
        Modal::note(this,
                    QString("Die Datei \"%1\" gibt es nicht. Bitte eine vorhandene Datenbank wählen oder mit "
                            "\"Neu...\" eine anlegen.")
                        .arg(chosen));
        return;
    }
    m_selectedPath = chosen;
    // The caller's path already holds the choice at this point, even when the write fails and the
    // dialog stays open.
    const QString error = GdsPathFile(m_databaseFolder).write(m_selectedPath);
    if (!error.isEmpty()) {
        Modal::note(this, error);
        return;
    }
    accept();
}

void DatabaseSelectionDialog::onCancelClicked()
{
    // Clearing the path tells the caller that nothing was chosen.
    m_selectedPath.clear();
    QDialog::reject();
}

void DatabaseSelectionDialog::reject()
{
    onCancelClicked();
}
