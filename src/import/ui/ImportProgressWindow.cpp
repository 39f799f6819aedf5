#include "import/ui/ImportProgressWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ImportProgressWindow::ImportProgressWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ImportProgressWindow");
    setWindowTitle("Einlesen Daten");
    countCaption = new QLabel("Anzahle Datensätze:", this);
    countCaption->setObjectName("countCaption");
    countLabel = new QLabel(this);
    countLabel->setObjectName("countLabel");
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("progressBar");
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    noteLabel = new QLabel(this);
    noteLabel->setObjectName("noteLabel");
    noteLabel->setWordWrap(true);
    noteLabel->hide();
    closeButton = new QPushButton("Beenden", this);
    closeButton->setObjectName("closeButton");
    closeButton->hide();
    auto* grid = new QGridLayout(this);
    grid->addWidget(countCaption, 0, 0);
    grid->addWidget(countLabel, 0, 1);
    grid->addWidget(progressBar, 1, 0, 1, 2);
    grid->addWidget(noteLabel, 2, 0, 1, 2);
    grid->addWidget(closeButton, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(360);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ImportProgressWindow::showAsFinalMessage(const QString& text)
{
    progressBar->hide();
    closeButton->show();
    countCaption->setText(text);
    countLabel->clear();
}

void ImportProgressWindow::showNote(const QString& text)
{
    noteLabel->setText(text);
    noteLabel->show();
}
