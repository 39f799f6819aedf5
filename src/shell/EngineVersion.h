#pragma once

#include <QString>

class Database;

/// The version of the engine serving the open database ("3.0.11"); empty when the database is
/// closed. Throws DatabaseError.
QString engineVersion(Database& db);
