#pragma once

#include <QStringList>

class Database;

/// T_SPROTO, the working rows of a summary of tested devices. Each connection sees only its own
/// rows (a global temporary table whose rows last until the connection ends): two programs
/// making a summary at the same moment neither print nor delete each other's devices, and rows
/// that never outlive a summary cost no writes to the database file.
namespace summarytable {
/// The statements that create the table and its index in a new database.
QStringList creationStatements();
/// True when each connection has rows of its own.
bool isPerConnection(Database& db);
/// Turns the shared table of an older database into one with rows per connection and says
/// whether it did so now (not when the table already was one). Leaves it as it is, without waiting, while another
/// program has the database open or when the account or the file allows no change; it is tried again at the next
/// opening. The rows a shared table still holds are dropped with it: they are copies that the summary that wrote them
/// would have deleted.
bool changeToPerConnection(Database& db);
}
