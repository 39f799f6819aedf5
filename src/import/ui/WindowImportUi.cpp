#include "import/ui/WindowImportUi.h"

#include "gui/Modal.h"
#include "import/ui/ImportProgressWindow.h"

#include <QLabel>
#include <QProgressBar>

WindowImportUi::WindowImportUi(QWidget* parent)
    : m_parent(parent)
{
}

WindowImportUi::~WindowImportUi()
{
    delete m_progress;
}

QString WindowImportUi::fileFilter()
{
    return "Prüfdaten (*.DAT *.dat)";
}

QString WindowImportUi::chooseFile(const QString& startFolder)
{
    return Modal::openFileName(m_parent, {"Daten einlesen", startFolder, {}, fileFilter()});
}

void WindowImportUi::progressStarted(qint64 announcedRecords)
{
    delete m_progress;
    m_progress = new ImportProgressWindow;
    m_progress->countLabel->setText(QString::number(announcedRecords));
    m_progress->show();
    m_progress->repaint();
}

void WindowImportUi::progressStep(int position)
{
    if (!m_progress)
        return;
    // The position counts tenths of the run; the bar shows percent.
    m_progress->progressBar->setValue(std::min(position * 10, 100));
    m_progress->repaint();
}

void WindowImportUi::progressFinished()
{
    delete m_progress;
}

void WindowImportUi::errorMessage(const QString& text)
{
    Modal::error(m_parent, text);
}

void WindowImportUi::finalMessage(const QString& text)
{
    ImportProgressWindow final;
    final.showAsFinalMessage(text);
    Modal::exec(final);
}
