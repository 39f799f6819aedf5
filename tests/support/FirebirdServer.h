#pragma once

#include "data/ServerLogin.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/// A Firebird server of the system's package as a child process: a private configuration and
/// security database in a temporary folder, listening on a free loopback port only. Stopped
/// (by its process) when the object goes. The system's own service is never touched.
class FirebirdServer
{
public:
    /// Not running when the server package is missing or the server does not come up; why
    /// not is in failure().
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    bool isRunning() const { return m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    int port() const { return m_port; }

    /// The server path of a file in the server's folder: "127.0.0.1/PORT:/folder/name".
    QString pathOf(const QString& fileName) const;
    QString folder() const { return m_dir.path(); }
    /// The administrator and an ordinary workplace account, as a server office would set up.
    static ServerLogin administrator();
    static ServerLogin workplace();

    /// Creates a database of this program (tables, lookup rows, the seed) on the server and
    /// grants the workplace account all rights on its tables.
    void createDatabase(const QString& fileName, const QStringList& seed = {}) const;

private:
    QString setUp();

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QString m_failure;
};
