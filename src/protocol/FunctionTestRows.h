#pragma once

#include "protocol/ProtocolRow.h"

#include <QList>

class TesterRecord;

/// The seven function-test quantities: mains voltage, current, active, apparent and reactive
/// power, power factor and mains frequency.
QList<ProtocolRow> functionTestRows(const TesterRecord& record);
