#pragma once

#include <QByteArray>

/// The way a tester data file takes through the program, for the data-file fuzz target: the
/// bytes as a *.DAT file imported into an empty database, then the protocol of every stored test
/// generated and removed again; afterwards the database is empty again. Returns the number of
/// protocols generated. Engine errors (DatabaseError) reach the caller.
int importAndShowEveryTest(const QByteArray& datFile);
