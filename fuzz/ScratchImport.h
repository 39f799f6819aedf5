#pragma once

#include <QByteArray>

/// The way a tester data file takes through the program, for the data-file fuzz target: the
/// bytes as a *.DAT file imported into an empty database, then the protocol sheet of every stored
/// test read; afterwards the database is empty again. Returns the number of sheets read. Engine errors (DatabaseError)
/// reach the caller.
int importAndShowEveryTest(const QByteArray& datFile);
