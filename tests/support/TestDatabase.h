#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class Database;

/// First column of every row of a query on an open database, as text.
QStringList firstColumn(Database& db, const QString& select);

/// A fresh database file with tables and lookup rows in a temporary folder.
class TestDatabase
{
public:
    TestDatabase();
    const QString& path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    /// Runs statements in a connection of their own and commits.
    void exec(const QStringList& statements) const;
    /// First column of every row of a query, as text, in a connection of its own.
    QStringList column(const QString& select) const;
    /// A question asked through a connection of its own, opened for it and closed after.
    bool ask(const std::function<bool(Database&)>& question) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};
