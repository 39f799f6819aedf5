/*
 * Lets the user pick the database path. Each time the dialog is shown, it fills the field from the
 * proposal GdsPathFile reads from the database folder. The "…" and "Neu..." buttons replace the
 * field with a file chosen in a chooser or with a newly created database file. OK writes the
 * chosen path back through GdsPathFile before accepting. The path lives in the caller's string,
 * held by reference: OK sets it, and "Abbrechen", Escape or reject() empty it.
 */
#include "shell/ui/FrmSelDb.h"

#include "data/DatabaseError.h"
#include "data/Schema.h"
#include "gui/Modal.h"
#include "shell/GdsPathFile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

FrmSelDb::FrmSelDb(QString& selectedPath, const QString& databaseFolder, QWidget* parent)
    : QDialog(parent)
    , m_selectedPath(selectedPath)
    , m_databaseFolder(databaseFolder)
{
    setObjectName("FrmSelDb");
    setWindowTitle("Auswahl Datenbank");
    // Left through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* label = new QLabel("Datenbank:", this);
    label->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(420);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("…");
    SpeedButton1->setToolTip("Datenbankdatei suchen");
    ButtonNew = new QPushButton("Neu...", this);
    ButtonNew->setObjectName("ButtonNew");
    ButtonNew->setToolTip("Neue, leere Datenbank anlegen");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("Abbrechen", this);
    Button2->setObjectName("Button2");

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(SpeedButton1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonNew);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(SpeedButton1, &QToolButton::clicked, this, &FrmSelDb::SpeedButton1Click);
    connect(ButtonNew, &QPushButton::clicked, this, &FrmSelDb::ButtonNewClick);
    connect(Button1, &QPushButton::clicked, this, &FrmSelDb::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &FrmSelDb::Button2Click);
}

QString FrmSelDb::databaseFilter()
{
    return "Datenbanken (*.IB *.DB *.FDB *.ib *.db *.fdb)";
}

void FrmSelDb::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, so a reopened dialog proposes whatever the file holds at that moment.
    FormActivate();
}

void FrmSelDb::FormActivate()
{
    const GdsPathFile::Proposal proposal = GdsPathFile(m_databaseFolder).read();
    // After a read error the note is shown and the field keeps what it had.
    if (!proposal.error.isEmpty()) {
        Modal::note(this, proposal.error);
        return;
    }
    if (!proposal.path.isEmpty())
        Edit1->setText(proposal.path);
}

void FrmSelDb::SpeedButton1Click()
{
    const QString text = Edit1->text();
    // The chooser starts in the folder of the typed path, slash included: "/daten/alt.fdb" gives
    // "/daten/", and text without a slash gives an empty folder.
    const QString folder = text.left(text.lastIndexOf(u'/') + 1);
    const QString chosen =
        Modal::openFileName(this, {"Datenbank auswählen", folder, text, databaseFilter()});
    // A cancelled chooser returns an empty string and the field stays unchanged.
    if (!chosen.isEmpty())
        Edit1->setText(chosen);
}

void FrmSelDb::ButtonNewClick()
{
    QString path = Modal::saveFileName(this, {"Neue Datenbank anlegen", m_databaseFolder, "qxprotokoll.fdb",
                                              databaseFilter()});
    if (path.isEmpty())
        return;
    // ".fdb" is added only when there is no suffix: "/daten/neu" becomes "/daten/neu.fdb", while
    // "/daten/neu.db" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".fdb";
    // Only a DatabaseError is shown here, and it leaves the field unchanged; other exceptions pass
    // to the caller.
    try {
        schema::createDatabaseFile(path);
    } catch (const DatabaseError& e) {
        Modal::error(this, e.message());
        return;
    }
    Edit1->setText(path);
}

void FrmSelDb::Button1Click()
{
    // An empty field leaves the path as it was, and that earlier path is what gets written.
    if (!Edit1->text().isEmpty())
        m_selectedPath = Edit1->text();
    const QString error = GdsPathFile(m_databaseFolder).write(m_selectedPath);
    // When writing fails, the note is shown and the dialog stays open.
    if (!error.isEmpty()) {
        Modal::note(this, error);
        return;
    }
    accept();
}

void FrmSelDb::Button2Click()
{
    m_selectedPath.clear();
    // The base reject is called directly because the override routes Escape here, and calling it
    // again would loop.
    QDialog::reject();
}

void FrmSelDb::reject()
{
    Button2Click();
}
