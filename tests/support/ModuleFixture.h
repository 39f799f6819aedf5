#pragma once

#include "data/DataModule.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <memory>

/// What test classes over a real database file share: a fresh file per test function and the data
/// module on it, as the main window leaves it. A test class derives from it beside QObject, creates
/// the file in init() or at the start of a test and releases it in cleanup(), so no test sees
/// another's rows.
class ModuleFixture
{
protected:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<DataModule> m_module;

    /// A new database file with tables and lookup rows, the seed statements run on it; the
    /// previous module is gone first.
    void createDatabase(const QStringList& seed = {});
    /// A new module activated on the file: every data set starts over, as at program start.
    void activate();
    /// The same module activated again, as the main window's activation does: what was posted is
    /// committed, data sets keep their identity and re-read the committed rows.
    void reactivate();
    /// Commits what the module posted (by reactivating it) and reads the first column of a query
    /// as text, with a connection of its own.
    QStringList committed(const QString& select);
    /// Runs statements, and reads the first column of a query as text, through the module's own
    /// connection: for rows no other connection sees (the summary's working rows).
    void execOwn(const QStringList& statements);
    QStringList ownColumn(const QString& select);
    /// Drops the module before its database file.
    void release();
};
