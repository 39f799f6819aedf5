#include "import/ui/ImportProgressWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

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

// The closing message may run to several lines (records named): it takes the whole width.
void ImportProgressWindow::showAsFinalMessage(const QString& text)
{
    progressBar->hide();
    closeButton->show();
    countLabel->clear();
    countLabel->hide();
    static_cast<QGridLayout*>(layout())->addWidget(countCaption, 0, 0, 1, 2);
    countCaption->setWordWrap(true);
    countCaption->setText(text);
    fitToText();
}

void ImportProgressWindow::showNote(const QString& text)
{
    noteLabel->setText(text);
    noteLabel->show();
    fitToText();
}

// A window that is already shown does not grow by itself for wrapped lines: without this, the
// second line of a message is cut off. One not shown yet gets a width that reads well.
void ImportProgressWindow::fitToText()
{
    constexpr int kPreferredWidth = 480;
    layout()->activate();
    const int width = isVisible() ? this->width() : std::max(minimumWidth(), kPreferredWidth);
    resize(width, layout()->totalHeightForWidth(width));
}
