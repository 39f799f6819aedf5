#pragma once

#include "protocol/ProtocolRow.h"

#include <QList>

class TesterRecord;
struct ResultTexts;

/// The four visual-inspection items with their result texts: housing, connecting cable,
/// markings, other parts.
QList<ProtocolRow> visualInspectionRows(const TesterRecord& record, const ResultTexts& results);
