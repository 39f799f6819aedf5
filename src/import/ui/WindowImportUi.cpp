/*
 * Provides the import's user interface with desktop windows: a file dialog and messages through
 * Modal, and one non-modal progress window. progressStarted replaces any earlier progress window,
 * progressStep and progressNote update it, and progressFinished deletes it. m_progress is a
 * QPointer, so it turns null once the window is gone and later calls see no window.
 */
#include "import/ui/WindowImportUi.h"

#include "gui/Modal.h"
#include "import/ui/ImportProgressWindow.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

WindowImportUi::WindowImportUi(QWidget* parent)
    : m_parent(parent)
{ }

WindowImportUi::~WindowImportUi()
{
    // delete on a null QPointer does nothing, so this holds whether or not a window is open.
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
    // repaint paints at once, without waiting for the event loop.
    m_progress->repaint();
}

void WindowImportUi::progressStep(int position)
{
    // Without a window the step is dropped; with one, position 4 sets 40 percent, and any position
    // of 10 or more is held at 100.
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

ImportProgressWindow& WindowImportUi::shownProgress()
{
    // A note or pause before progressStarted or after progressFinished gets a window without a
    // count.
    if (!m_progress) {
        m_progress = new ImportProgressWindow;
        m_progress->show();
    }
    return *m_progress;
}

void WindowImportUi::progressNote(const QString& text)
{
    ImportProgressWindow& window = shownProgress();
    window.showNote(text);
    window.repaint();
}

bool WindowImportUi::pause(int milliseconds)
{
    // "Beenden", Escape or the close box stop waiting; nothing else takes input meanwhile.
    ImportProgressWindow& window = shownProgress();
    // Qt applies a new modality only when the window is shown, so a visible window is hidden and
    // shown again.
    if (!window.isModal()) {
        window.hide();
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
    }
    window.closeButton->show();
    bool stop = false;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QDialog::finished, &loop, [&] {
        stop = true;
        loop.quit();
    });
    loop.exec();
    // True when the time ran out, false when the user closed the window.
    return !stop;
}

bool WindowImportUi::continueAfterFailedRecord(const QString& text)
{
    // The warning is parented to the progress window when there is one, so it stays above it.
    return Modal::message(m_progress ? static_cast<QWidget*>(m_progress) : m_parent,
                          {QMessageBox::Warning, "Warnung", text, QMessageBox::Yes | QMessageBox::No})
        == QMessageBox::Yes;
}

void WindowImportUi::errorMessage(const QString& text)
{
    Modal::error(m_parent, text);
}

void WindowImportUi::finalMessage(const QString& text)
{
    // The closing message is its own dialog on the stack, run modally; any progress window is left
    // as it is.
    ImportProgressWindow final;
    final.showAsFinalMessage(text);
    Modal::exec(final);
}
