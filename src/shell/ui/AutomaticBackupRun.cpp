/*
 * The constructor runs the day's backup on a low-priority thread, which stores its result in
 * m_outcome. report() shows a failure once, either when the thread's finished signal arrives or
 * when wait() is called. The destructor joins the thread before the object goes away.
 */
#include "shell/ui/AutomaticBackupRun.h"

#include "gui/Modal.h"

#include <QDate>
#include <QDir>
#include <QThread>

AutomaticBackupRun::AutomaticBackupRun(QWidget* window, const QString& databasePath, const ServerLogin& login)
    : m_window(window)
{
    // Settings are read here, in the program's thread; the thread only writes the backup.
    const AutomaticBackup backup;
    // The backup, path and login are captured by value; only m_outcome is written through this.
    m_thread.reset(QThread::create([this, backup, databasePath, login] {
        m_outcome = backup.runIfDue(databasePath, login, QDate::currentDate());
    }));
    // finished is emitted by the worker thread; the connection is then queued, so report() runs in
    // this object's thread.
    connect(m_thread.get(), &QThread::finished, this, &AutomaticBackupRun::report);
    m_thread->start(QThread::LowPriority);
}

AutomaticBackupRun::~AutomaticBackupRun()
{
    // Joining here keeps the thread from writing m_outcome after this object is destroyed.
    m_thread->wait();
}

void AutomaticBackupRun::wait()
{
    m_thread->wait();
    // Called after the join, so the outcome is final; m_reported keeps the later finished signal
    // from reporting again.
    report();
}

void AutomaticBackupRun::report()
{
    // Only failures are shown; NotDue and Written stay silent.
    if (m_reported || m_outcome.kind != AutomaticBackup::Outcome::Kind::Failed)
        return;
    m_reported = true;
    // m_window is a QPointer and becomes null when the window is destroyed; the failure then
    // counts as reported without being shown.
    if (!m_window)
        return;
    Modal::error(m_window,
                 QString("Die automatische Datensicherung \"%1\" ist fehlgeschlagen: %2\n\nDie Arbeit kann "
                         "weitergehen; die nächste automatische Sicherung wird morgen versucht. Eine Sicherung "
                         "von Hand schreibt \"Datei\" → \"Datensicherung...\".")
                     .arg(QDir::toNativeSeparators(m_outcome.file), m_outcome.cause),
                 m_outcome.details);
}
