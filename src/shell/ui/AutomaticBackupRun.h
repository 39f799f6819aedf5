#pragma once

#include "data/ServerLogin.h"
#include "shell/AutomaticBackup.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QThread;
class QWidget;

/// The daily automatic backup, written beside the work in a thread of its own so that it never
/// keeps the user waiting. A failure is said once, with its cause, in front of window; the
/// program waits for a backup still being written when it ends.
class AutomaticBackupRun : public QObject
{
    Q_OBJECT
public:
    AutomaticBackupRun(QWidget* window, const QString& databasePath, const ServerLogin& login);
    ~AutomaticBackupRun() override;

    /// Waits for the backup and reports its outcome as the run's end does.
    void wait();

private:
    void report();

    QPointer<QWidget> m_window;
    AutomaticBackup::Outcome m_outcome;
    std::unique_ptr<QThread> m_thread;
    bool m_reported = false;
};
