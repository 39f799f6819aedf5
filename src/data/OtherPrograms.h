#pragma once

class Database;

namespace otherprograms {
/// True when no other connection (another program, or another connection of this one) has the
/// database open: the moment a table other programs may know can be changed safely.
bool noneAttached(Database& db);
}
