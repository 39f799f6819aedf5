/*
 * Builds the closing button row of a dialog and decides which push button Enter presses.
 */
#include "gui/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtons makeDialogButtons(QWidget* dialog, const QString& okText, QWidget* leading)
{
    DialogButtons buttons{new QPushButton(okText, dialog), new QPushButton("Abbrechen", dialog), new QHBoxLayout};
    buttons.ok->setObjectName("okButton");
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName("cancelButton");
    // Without autodefault, Enter pressed while Abbrechen has focus still reaches the default
    // confirming button.
    buttons.cancel->setAutoDefault(false);
    if (auto* button = qobject_cast<QPushButton*>(leading))
        button->setAutoDefault(false);
    if (leading)
        buttons.row->addWidget(leading);
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

void makeDefaultButton(QPushButton* keeper)
{
    // Every push button in the window is reset, so keeper is the only one left with autodefault.
    for (QPushButton* button : keeper->window()->findChildren<QPushButton*>())
        button->setAutoDefault(button == keeper);
    keeper->setDefault(true);
}
