#pragma once

#include <QStringList>

class Database;

/// The tables that hold the seals of stored tests: T_SIEGEL, one row per seal in the order of the
/// chain (NR), and T_SIEGELKETTE, one row (ID 0) with the chain's last number and fingerprint. A
/// storing transaction updates that row, so programs storing at the same moment append to the
/// chain one after the other.
namespace sealtables {
/// The statements that create both tables in a new database, and the chain's first row.
QStringList creationStatements();
QString firstChainRow();
/// True when the database has the seal tables (an older database has not).
bool exist(Database& db);
/// Gives a database without them the seal tables (in a transaction of their own) and seals the
/// tests it holds, in the order of their keys, marked as sealed afterwards, all in one transaction
/// of a connection of its own; another program doing the same at that moment is waited for. Needs
/// a database opened for writing. False when the account may not create tables: tests are stored
/// unsealed then, until the database's owner opens it.
bool ensure(Database& db);
}
