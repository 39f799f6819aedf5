/*
 * Keeps one database file and one data module on it for a test function. createDatabase replaces
 * the file, activate builds a module on it, and release drops both. reactivate, committed, execOwn
 * and ownColumn all need activate to have run first.
 */
#include "support/ModuleFixture.h"

#include "data/SqlStatement.h"

void ModuleFixture::createDatabase(const QStringList& seed)
{
    // The old module goes before its file does, so no module is left on a removed file.
    m_module.reset();
    m_db = std::make_unique<TestDatabase>();
    if (!seed.isEmpty())
        m_db->exec(seed);
}

void ModuleFixture::activate()
{
    m_module = std::make_unique<DataModule>();
    m_module->activate(m_db->path());
}

void ModuleFixture::reactivate()
{
    m_module->activate(m_db->path());
}

QStringList ModuleFixture::committed(const QString& select)
{
    reactivate();
    return m_db->column(select);
}

void ModuleFixture::execOwn(const QStringList& statements)
{
    for (const QString& sql : statements)
        SqlStatement(m_module->database, sql).execute(noParams);
}

QStringList ModuleFixture::ownColumn(const QString& select)
{
    return firstColumn(m_module->database, select);
}

void ModuleFixture::release()
{
    m_module.reset();
    m_db.reset();
}
