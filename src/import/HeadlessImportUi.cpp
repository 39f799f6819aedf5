/*
 * A console form of the import's user interface that returns the given file, sleeps for pauses and
 * stops at the first failed record. m_shownPosition marks an open progress line, and every message
 * ends that line first.
 */
#include "import/HeadlessImportUi.h"

#include <QFileInfo>
#include <QThread>

HeadlessImportUi::HeadlessImportUi(const QString& file, QTextStream& out, QTextStream& err, bool showProgress)
    : m_file(file)
    , m_out(out)
    , m_err(err)
    , m_showProgress(showProgress)
{ }

QString HeadlessImportUi::chooseFile(const QString&)
{
    // The start folder is ignored; an empty file name reads as a cancelled choice.
    return m_file.isEmpty() ? QString() : QFileInfo(m_file).absoluteFilePath();
}

void HeadlessImportUi::progressStarted(qint64 announcedRecords)
{
    m_announced = announcedRecords;
    m_shownPosition = -1;
}

void HeadlessImportUi::progressStep(int position)
{
    if (!m_showProgress || position == m_shownPosition)
        return;
    m_shownPosition = position;
    // Position counts tenths, so 4 prints 40 %. The leading carriage return rewrites the same
    // terminal line.
    m_err << "\rEinlesen Daten: " << m_announced << " Datensätze, " << position * 10 << " %";
    m_err.flush();
}

void HeadlessImportUi::progressFinished()
{
    endProgressLine();
}

void HeadlessImportUi::progressNote(const QString& text)
{
    endProgressLine();
    m_err << text << "\n";
    m_err.flush();
}

bool HeadlessImportUi::pause(int milliseconds)
{
    QThread::msleep(ulong(milliseconds));
    return true;
}

bool HeadlessImportUi::continueAfterFailedRecord(const QString& text)
{
    // Only the first line goes out, since the question after it cannot be answered here.
    errorMessage(text.section(u'\n', 0, 0));
    return false;
}

void HeadlessImportUi::errorMessage(const QString& text)
{
    endProgressLine();
    m_err << text << "\n";
    m_err.flush();
}

void HeadlessImportUi::finalMessage(const QString& text)
{
    m_out << text << "\n";
    m_out.flush();
}

void HeadlessImportUi::endProgressLine()
{
    if (m_shownPosition < 0)
        return;
    m_shownPosition = -1;
    m_err << "\n";
    m_err.flush();
}
