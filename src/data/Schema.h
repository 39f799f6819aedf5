#pragma once

#include <QString>

class Database;

/// The tables of a database file and the rows the lookup tables come with.
namespace schema {
/// Creates the tables, keys and indices in an open, empty database and fills the lookup rows.
void create(Database& db);
/// Creates a new database file holding the tables and lookup rows; fails when the file exists.
void createDatabaseFile(const QString& path);
}
