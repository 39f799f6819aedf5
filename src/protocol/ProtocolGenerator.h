#pragma once

#include "protocol/ProtocolRow.h"
#include "protocol/ProtocolRowSink.h"
#include "protocol/ResultTexts.h"

class TesterRecord;

/// Turns a tester record into protocol rows, in order: visual inspection, measurements (standard
/// or PRCD step layout, chosen by the record), function test. Each group's first row carries the
/// group caption. The record is only read; every value it holds, also a NaN from a cut-off
/// record, gives readable text.
void generateProtocol(const TesterRecord& record, const ResultTexts& results, ProtocolRowSink& sink);
