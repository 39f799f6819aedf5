#pragma once

#include "protocol/ProtocolRow.h"
#include "protocol/ResultTexts.h"

#include <vector>

class TesterRecord;

/// The protocol lines of a test received from the tester, as the status panel shows them. They
/// live only until the test is shown, so they go into no table.
std::vector<ProtocolRow> liveProtocolRows(const TesterRecord& record, const ResultTexts& results);
