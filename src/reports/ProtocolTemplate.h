#pragma once

#include "reports/ReportTemplate.h"

/// "Prüfprotokoll für elektrische Geräte" over the rows of "frxDBDataset1": A4 portrait, the
/// device and test in the title band, one framed line per protocol row, the remarks box after
/// the last row, the contractor, date and signature in the footer of every page.
ReportTemplate protocolTemplate();
