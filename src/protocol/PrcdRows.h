#pragma once

#include "protocol/ProtocolRow.h"

#include <QList>

class TesterRecord;

/// The PRCD type row: the type name from the options word, empty when the record names none.
ProtocolRow prcdTypeRow(const TesterRecord& record);

/// The PRCD sub-tests in their fixed order, up to and including the first that failed. A result
/// word of 0 therefore shows the TEST button as failed: the sequence was selected, so a protocol
/// must not suggest that any part of it passed.
QList<ProtocolRow> prcdSubTestRows(const TesterRecord& record);
