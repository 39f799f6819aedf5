#pragma once

#include <QStringList>

class Database;

/// The rows of T_NORM: position i of the device-type editor's norm list is the row with ID i.
/// Positions 0 to 2 are the standards the tester itself knows (options bits 3-4); 3 and 4 are
/// the norms that replaced VDE 0701-0702, which the tester runs as a VDE test.
namespace normlookup {
enum Position { Vde = 0, Oeve = 1, Nen = 2, RecurringTest = 3, AfterRepair = 4 };

/// "VDE 0701-0702", "ÖVE E 8701-1", "NEN 3041", "DIN EN 50699", "DIN EN 50678".
const QStringList& texts();
/// The value of options bits 3-4 for a norm position: the newer German norms are VDE tests.
int testerStandard(int position);
/// The insert statements of the rows, for a new database.
QStringList insertStatements();
/// Adds the rows a database of an older version lacks, each in a transaction of its own. Another
/// program adding the same row at that moment is no error, nor an account that may not write
/// the table or a database marked read-only (their rows stay as they are until a program that
/// may write opens the database).
void addMissingRows(Database& db);
}
