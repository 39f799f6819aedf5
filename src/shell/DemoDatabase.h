#pragma once

#include "record/TesterRecord.h"

#include <QList>
#include <QString>

/// A database to look around in: a few customers, device types and inspectors, and a tester file's
/// worth of tests (standard and PRCD step layout) read in by the ordinary import.
namespace demodatabase {
/// The tester records the demo imports: dozens of tests of a few dozen devices.
QList<TesterRecord> sampleRecords();
/// Creates the database file (which must not exist) and fills it; returns the number of records
/// imported. Throws DatabaseError.
qint64 create(const QString& path);
}
