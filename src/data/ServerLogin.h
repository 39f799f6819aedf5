#pragma once

#include <QString>

/// The account a workplace uses on a database server. Empty: the Firebird client's own
/// ISC_USER and ISC_PASSWORD apply.
struct ServerLogin
{
    QString user;
    QString password;

    bool isEmpty() const { return user.isEmpty(); }
};

/// True when path names a database on a server ("host:/path/file.fdb", "host/3050:/path",
/// "host:C:\path") rather than a file of this machine; a Windows drive letter is no host.
bool isServerPath(const QString& path);
/// The host (and port) part of a server path, for texts that name it; empty for a local file.
QString serverOf(const QString& path);
