#pragma once

#include "reports/ReportDataLink.h"

/// "frxDBDataset1": the protocol rows of IBDataSet6, partly under display names of their own.
ReportDataLink protocolReportLink(DataSet& IBDataSet6);
/// "frxDBDataset2": the summary rows of DataSProtSammel under their field names.
ReportDataLink summaryReportLink(DataSet& DataSProtSammel);
