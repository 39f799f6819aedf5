#pragma once

#include <QString>
#include <QStringList>

class Database;

/// The tables of a database file and the rows the lookup tables come with.
namespace schema {
/// Creates the tables, keys and indices in an open, empty database and fills the lookup rows.
void create(Database& db);
/// Creates a new database file holding the tables and lookup rows; fails when the file exists.
/// A file whose creation failed is removed again.
void createDatabaseFile(const QString& path);
/// The tables of this program that the open database lacks: all of them for a Firebird database
/// of another program.
QStringList missingTables(Database& db);
/// Whether the open database has a table of that name (tables added by later versions).
bool hasTable(Database& db, const QString& name);
}
