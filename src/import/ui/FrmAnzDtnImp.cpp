/*
 * Builds the progress dialog: a caption and a count label side by side, a percent bar across both
 * columns, and a hidden "Beenden" button that closes the dialog with accept. showAsFinalMessage
 * reuses the same window for the closing text.
 */
#include "import/ui/FrmAnzDtnImp.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

FrmAnzDtnImp::FrmAnzDtnImp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("FrmAnzDtnImp");
    setWindowTitle("Einlesen Daten");
    Label1 = new QLabel("Anzahle Datensätze:", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Button1 = new QPushButton("Beenden", this);
    Button1->setObjectName("Button1");
    // Hidden while the import runs; showAsFinalMessage shows it.
    Button1->hide();
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(ProgressBar1, 1, 0, 1, 2);
    grid->addWidget(Button1, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(360);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmAnzDtnImp::showAsFinalMessage(const QString& text)
{
    // The caption takes the message and the count is cleared, so only the text and the button
    // remain.
    ProgressBar1->hide();
    Button1->show();
    Label1->setText(text);
    Label2->clear();
}
