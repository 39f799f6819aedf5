#pragma once

class DataSet;
class QTextStream;

/// Says on err, one line each after "Hinweis: ", which devices of the device list have a next
/// test date that is no date; the list itself shows them with an empty one.
void reportImpossibleNextDates(DataSet& deviceList, QTextStream& err);
