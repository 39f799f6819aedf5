#pragma once

#include <QString>

class DataSet;

/// Finding a device in the device list by its ID, as typed or scanned from its label. Rows are
/// fetched only as far as the search needs; IDs are compared without their trailing blanks.
namespace deviceidsearch {

/// The row of the device whose ID is id: the same letters first, else the same ignoring case;
/// -1 when there is none.
int rowWithId(DataSet& deviceList, const QString& id);
/// The first row, in the list's order, whose ID starts with text, ignoring case; -1 when none.
int firstRowStartingWith(DataSet& deviceList, const QString& text);

}
