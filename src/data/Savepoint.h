#pragma once

#include <QString>

class Database;

/// A savepoint in the one transaction: work since it was set can be undone without touching what
/// was posted before. Released when the object ends unless rolled back.
class Savepoint
{
public:
    Savepoint(Database& db, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    /// Undoes every change made since the savepoint was set.
    void rollBack();

private:
    Database& m_db;
    QString m_name;
    bool m_open = true;
};
