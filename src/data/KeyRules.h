#pragma once

#include <QString>

class DataSet;

/// How new rows get their keys: the program computes them before posting.
namespace keyrules {
/// The key of the last row in the data set's order plus 1; 1 when there is no row.
/// Leaves the data set on its last row.
int afterLastRow(DataSet& dataSet, const QString& keyField);
/// Appends a row keyed afterLastRow and returns its key. The row is left unposted.
int appendAfterLastRow(DataSet& dataSet, const QString& keyField);
/// Customers: the ID of the last row by customer number plus 1, 10001 when that ID is 0 or
/// there is no row. When a customer already holds that number as ID or ID_KUNDE, the highest
/// ID or ID_KUNDE plus 1.
int nextCustomerId(DataSet& customers);
/// The highest key present plus 1; 1 when there is no row. Keeps the position.
int highestPlusOne(DataSet& dataSet, const QString& keyField);
}
