#include "gui/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtons makeDialogButtons(QWidget* dialog, const QString& okText, QWidget* leading)
{
    DialogButtons buttons{new QPushButton(okText, dialog), new QPushButton("Abbrechen", dialog), new QHBoxLayout};
    buttons.ok->setObjectName("okButton");
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName("cancelButton");
    if (leading)
        buttons.row->addWidget(leading);
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}
