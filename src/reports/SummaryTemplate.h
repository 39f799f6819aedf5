#pragma once

#include "reports/ReportTemplate.h"

/// "Übersicht Protokolle" over the rows of "frxDBDataset2": A4 landscape, one line per summary
/// row, the logo and column headers on every page, the contractor and the page count in the footer.
ReportTemplate summaryTemplate();
