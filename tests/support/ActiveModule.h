#pragma once

#include "data/DataModule.h"
#include "shell/SharedValues.h"
#include "support/TestDatabase.h"

#include <QStringList>

/// A fresh database file with seed rows and the data module activated on it, as the main window
/// leaves it: what windows need in a test.
class ActiveModule
{
public:
    explicit ActiveModule(const QStringList& seed = {});

    TestDatabase db;
    SharedValues shared;
    DataModule module;

    /// Commits what was posted and reopens every data set, as the main window's activation does.
    void reactivate() { module.activate(db.path()); }
    /// First column of a query as text, after committing; the data sets are reopened.
    QStringList committed(const QString& select);
};
