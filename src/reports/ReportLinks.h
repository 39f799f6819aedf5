#pragma once

#include "reports/ReportDataLink.h"

/// "frxDBDataset1": the protocol rows of protocolReport, partly under display names of their own.
ReportDataLink protocolReportLink(DataSet& protocolReport);
/// "frxDBDataset2": the summary rows of summaryReport under their field names.
ReportDataLink summaryReportLink(DataSet& summaryReport);
