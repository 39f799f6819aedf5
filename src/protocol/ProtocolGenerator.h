#pragma once

#include "protocol/ProtocolRow.h"
#include "protocol/ProtocolRowSink.h"
#include "protocol/ResultTexts.h"

#include <vector>

class TesterRecord;

/// Turns a tester record into protocol rows, in order: visual inspection, measurements (standard
/// or PRCD step layout, chosen by the record), function test. The first visual-inspection row and
/// the first measurement row carry their group caption; the first function-test row carries its
/// caption only when measurement rows precede it. The record is only read; every value it holds,
/// also a NaN from a cut-off record, gives readable text.
void generateProtocol(const TesterRecord& record, const ResultTexts& results, ProtocolRowSink& sink);
/// The same rows as a list.
std::vector<ProtocolRow> generateProtocol(const TesterRecord& record, const ResultTexts& results);
