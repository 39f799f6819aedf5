#pragma once

#include <QString>

/// The number T_PRUEFER.PRAN keeps of an inspector's password: its Windows-1252 bytes (one per
/// character) added up as signed bytes, so "abc" gives 294 and an umlaut lowers the sum. Stored
/// databases hold these numbers, so the sum must stay as it is; different passwords may share
/// one, which is why the sign-in identifies an inspector rather than keeping anyone out.
qint32 passwordSum(const QString& password);
