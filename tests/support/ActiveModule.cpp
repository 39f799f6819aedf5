/*
 * Seeds the fresh database only when rows are given, activates the module on it, and reads
 * committed rows back after reactivating.
 */
#include "support/ActiveModule.h"

ActiveModule::ActiveModule(const QStringList& seed)
    : module(shared)
{
    if (!seed.isEmpty())
        db.exec(seed);
    module.activate(db.path());
}

QStringList ActiveModule::committed(const QString& select)
{
    reactivate();
    return db.column(select);
}
