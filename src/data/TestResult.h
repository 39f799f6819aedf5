#pragma once

#include <QString>

/// What a failed test shows as its result wherever a result is shown (list, summary, protocol,
/// qxtool). The store writes the passed code into T_PDATEN.POK and leaves a failed test without
/// one, so the stored rows hold no text for it.
inline const QString failedResultText = QStringLiteral("nicht bestanden");

/// True for the result text of a failed test.
inline bool isFailedResult(const QString& resultText)
{
    return resultText == failedResultText;
}
