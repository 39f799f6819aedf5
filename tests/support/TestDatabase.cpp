/*
 * Creates a database file with the program's schema in a temporary folder of its own, one for each
 * object. exec, column and ask each open a Database on it, use it and close it again, so no
 * connection stays open between calls.
 */
#include "support/TestDatabase.h"

#include "data/DataSet.h"
#include "data/Database.h"
#include "data/Schema.h"

TestDatabase::TestDatabase()
    : m_path(m_dir.filePath("test.fdb"))
{
    schema::createDatabaseFile(m_path);
}

void TestDatabase::exec(const QStringList& statements) const
{
    Database db;
    db.open(m_path);
    for (const QString& sql : statements)
        db.execute(sql);
    db.close();
}

QStringList firstColumn(Database& db, const QString& select)
{
    // The select is the data set's only query text; the other parts are left empty.
    DataSet ds(db, "query", {select, {}, {}, {}, {}});
    ds.open();
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.field(ds.layout().field(0).name).asText();
    return values;
}

QStringList TestDatabase::column(const QString& select) const
{
    QStringList values;
    ask([&](Database& db) {
        values = firstColumn(db, select);
        return true;
    });
    return values;
}

bool TestDatabase::ask(const std::function<bool(Database&)>& question) const
{
    Database db;
    db.open(m_path);
    const bool answer = question(db);
    db.close();
    return answer;
}
