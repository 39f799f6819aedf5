#include "support/ModuleFixture.h"

void ModuleFixture::createDatabase()
{
    m_module.reset();
    m_db = std::make_unique<TestDatabase>();
}

void ModuleFixture::activate()
{
    m_module = std::make_unique<DataModule>(m_shared);
    m_module->activate(m_db->path());
}

void ModuleFixture::reactivate()
{
    m_module->activate(m_db->path());
}

QStringList ModuleFixture::committed(const QString& select)
{
    m_module->closeConnection();
    return m_db->column(select);
}

void ModuleFixture::release()
{
    m_module.reset();
    m_db.reset();
}
