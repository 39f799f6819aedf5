#pragma once

#include <QStringList>

class Database;

/// The device list's columns that come from a device's type, current test and location, stored
/// beside each device in T_DATEN_SORT. The database's own triggers keep them, whichever program
/// writes, so the engine sorts the list by one of them reading one narrow table instead of looking
/// up the type, test and location of every device first. A write only leaves a note of the row it
/// changed; the devices of the notes are refreshed after each import and when the list is sorted
/// next (bringUpToDate).
namespace devicesortkeys {

/// The list's fields whose values are stored, by the same names.
const QStringList& fields();
/// True when the database keeps the keys (their table, filled, and its triggers).
bool kept(Database& db);
/// Refreshes the keys of the devices of every change committed since, in a transaction of its
/// own, and says whether the keys now hold what the list would show. False, and the list is to be
/// sorted by looking the values up, where the keys are not kept, while this program has a change
/// of its own not yet committed, or while another program refreshes them at the same moment.
bool bringUpToDate(Database& db);
/// True when the list can be sorted by the stored key of field now (bringUpToDate, and for a
/// customer's field no customer number stored twice, whose devices the list shows once per
/// customer row).
bool sortable(Database& db, const QString& field);
/// Adds the keys to a database that lacks them (its tables committed), with the column types of
/// its own tables, and fills them; says whether it did so now. Leaves the database as it is,
/// without waiting, while another program has it open (its writes would not keep the keys) or
/// when the account or the file allows no change; it is tried again at the next opening.
bool add(Database& db);

}
