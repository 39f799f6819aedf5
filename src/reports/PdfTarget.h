#pragma once

#include <QString>

/// Why a PDF must not be written to target, as a German sentence, or empty when it may. Refused
/// are the open database file and any existing file that is not a PDF (a folder, a device, a
/// file whose first bytes are no PDF header); an empty file holds nothing to lose and is taken.
QString pdfTargetRefusal(const QString& target, const QString& databasePath);
