#pragma once

#include "data/SqlStatement.h"

#include <QString>

class Database;

/// The folder the last import read from (T_ORDNER, row 0), which is also what keeps a database
/// to one import at a time: an import writes the folder first, and the engine holds that row for
/// the import's transaction until it is committed. Another import's write of it then conflicts at
/// once instead of storing records beside it.
class ImportFolder
{
public:
    explicit ImportFolder(Database& db);

    /// Empty when none was remembered.
    QString remembered();
    /// Writes the folder and so holds the row; false, with nothing written, while another
    /// connection's import holds it.
    bool tryRemember(const QString& folder);

private:
    SqlStatement m_read;
    SqlStatement m_write;
};
