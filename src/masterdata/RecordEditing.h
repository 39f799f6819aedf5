#pragma once

class DataSet;

/// What the master-data editors do with the data set's current row when they close.
namespace recordediting {
/// How the editor came to its row: a new row, a stored row, or a row an import created (None).
enum class EditMode { None, Insert, Edit };

/// Posts the row if it is being added or changed.
void post(DataSet& dataSet);
/// The editor's cancel button: after an insert the new row goes away, after an edit the stored
/// row stays as it was, and an unposted row created by an import is dropped (the import then
/// fails its record).
void abandon(DataSet& dataSet, EditMode mode);
}
