#pragma once

#include <QString>

/// Result texts of the visual-inspection items, ERGTXT of the T_PRERG rows with ERGWERT 2
/// (passed) and 3 (failed). An empty text means the row is missing; the protocol then shows the
/// result word instead of an empty cell.
struct ResultTexts
{
    QString passed;
    QString failed;
};
