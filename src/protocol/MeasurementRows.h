#pragma once

#include "protocol/ProtocolRow.h"

#include <QList>

class TesterRecord;

/// The rows of the step word's bits 0 to 14 in ascending order. Each of the six measurements
/// takes the next value and limit from the record's values. In the PRCD layout bit 9 adds the
/// PRCD type row and bit 14 the PRCD sub-test sequence. Other bits (SELV, PELV and the like)
/// carry no reading, so they give no row: an empty line would only puzzle the reader.
QList<ProtocolRow> measurementRows(const TesterRecord& record);
