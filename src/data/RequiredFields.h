#pragma once

#include <QStringList>

class DataSet;

/// Throws "Feld '<name>' muss einen Wert haben" for the first of the fields that has no value in
/// the current row (an edit control writes a cleared field as no value).
void requireFieldValues(DataSet& dataSet, const QStringList& fields);
