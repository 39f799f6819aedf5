#pragma once

#include <QString>

class DataSet;

/// How new rows get their keys, before posting: from the table's engine sequence where it has one
/// (devices, tests, inspectors, device types, locations), otherwise the highest key of the table
/// plus 1, asked of the engine (an index); never of the rows a data set happens to hold or their
/// order. Within a connection the keys keep rising (see KeySequence).
namespace keyrules {
/// The next key of the table the data set writes to. Keeps the position.
int highestPlusOne(DataSet& dataSet, const QString& keyField);
/// Appends a row keyed highestPlusOne and returns its key. The row is left unposted.
int appendWithNextKey(DataSet& dataSet, const QString& keyField);
/// Customers (both ID and ID_KUNDE take the value): the ID of the last customer by number
/// (KUNDENNR) plus 1, 10001 when that ID is 0 or there is none; when a customer already holds
/// that value as ID or ID_KUNDE, the highest ID or ID_KUNDE plus 1.
int nextCustomerId(DataSet& customers);
}
