/*
 * Shows the outcome of a seal check for one database as a dialog with a verdict, the list of
 * findings and a close button.
 */
#include "shell/ui/SealCheckWindow.h"

#include "data/SealCheck.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SealCheckWindow::SealCheckWindow(const QString& databasePath, const SealCheckResult& result, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("SealCheckWindow");
    setWindowTitle("Datenbank prüfen");

    auto* database = new QLabel("Datenbank: " + databasePath, this);
    // The path can be selected and copied.
    database->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdictLabel = new QLabel(this);
    verdictLabel->setObjectName("verdictLabel");
    verdictLabel->setWordWrap(true);
    // A clean result shows its own summary; otherwise 40 tests with 3 findings give "40 Prüfungen
    // geprüft: 3 Befunde." followed by the explanation.
    verdictLabel->setText(result.clean()
                              ? result.summary()
                              : QString("%1 Prüfungen geprüft: %2 Befunde. Geänderte, gelöschte oder nicht versiegelte "
                                        "Prüfungen sind nicht mehr so, wie sie gespeichert wurden.")
                                    .arg(result.tests)
                                    .arg(result.findings.size()));
    findingList = new QListWidget(this);
    findingList->setObjectName("findingList");
    findingList->addItems(result.findings);
    // The list is filled either way but shown only when there are findings.
    findingList->setVisible(!result.clean());

    auto* buttons = new QDialogButtonBox(this);
    // The only button has the reject role, so the dialog always ends rejected.
    closeButton = buttons->addButton("Schließen", QDialogButtonBox::RejectRole);
    closeButton->setObjectName("closeButton");
    closeButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(database);
    layout->addWidget(verdictLabel);
    layout->addWidget(findingList, 1);
    layout->addWidget(buttons);
    setMinimumWidth(520);
}
