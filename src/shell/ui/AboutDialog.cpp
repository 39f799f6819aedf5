/*
 * Builds the about dialog as one column: a bold title, a purpose line, a form of three selectable
 * value labels and a single OK button that accepts. The labels and the button are public members
 * with object names, so they can be reached from outside the dialog.
 */
#include "shell/ui/AboutDialog.h"

#include "shell/ProgramVersion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* valueLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Each value label gets its own object name, and its text can be selected with the mouse.
    label->setObjectName(name);
    // Copied into a support request as it stands.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
}

AboutDialog::AboutDialog(const QString& engineVersion, const QString& databasePath, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutDialog");
    setWindowTitle("Über QX Protokollsoftware");

    auto* title = new QLabel("QX Protokollsoftware", this);
    title->setObjectName("titleLabel");
    QFont bold = title->font();
    bold.setBold(true);
    // The title is 30 % larger than the label's own font: 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    auto* purpose = new QLabel("Prüfprotokolle und Prüfverwaltung für ortsveränderliche elektrische Geräte "
                               "(VDE 0701-0702)",
                               this);

    versionLabel = valueLabel("versionLabel", programVersion(), this);
    // An empty engine version stands for no connection and reads "nicht verbunden"; otherwise it
    // is prefixed, as in "Firebird 3.0.11".
    engineLabel = valueLabel(
        "engineLabel",
        engineVersion.isEmpty() ? QStringLiteral("Firebird (nicht verbunden)") : "Firebird " + engineVersion, this);
    // An empty path is shown as "keine".
    databaseLabel = valueLabel("databaseLabel", databasePath.isEmpty() ? QStringLiteral("keine") : databasePath, this);
    auto* form = new QFormLayout;
    form->addRow("Version:", versionLabel);
    form->addRow("Datenbank-Engine:", engineLabel);
    form->addRow("Datenbank:", databaseLabel);

    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    okButton->setObjectName("okButton");
    // Default, so Enter closes the dialog through the accepted signal.
    okButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(purpose);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}
