#pragma once

#include "data/DataModule.h"
#include "shell/SharedValues.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <memory>

/// What test classes over a real database file share: a fresh file per test function and the data
/// module on it. A test class derives from it beside QObject and calls createDatabase() from init()
/// and release() from cleanup(), so no test sees another's rows.
class ModuleFixture
{
protected:
    std::unique_ptr<TestDatabase> m_db;
    SharedValues m_shared;
    std::unique_ptr<DataModule> m_module;

    /// A new database file with tables and lookup rows; the previous module is gone first.
    void createDatabase();
    /// A new module activated on the file: every data set starts over, as at program start.
    void activate();
    /// The same module activated again: data sets keep their identity and re-read committed rows.
    void reactivate();
    /// Commits what the module posted and reads the first column of a query with a connection of
    /// its own.
    QStringList committed(const QString& select);
    /// Drops the module before its database file.
    void release();
};
