#pragma once

#include <QStringList>

class QTextStream;

/// Says on err, one line each after "Hinweis: ", which devices of the device list have a next
/// test date that is no date (see impossibleNextDate); the list itself shows them with an empty one.
void reportImpossibleNextDates(const QStringList& findings, QTextStream& err);
