#include "protocol/VisualInspectionRows.h"

#include "protocol/Lang.h"
#include "protocol/ResultTexts.h"
#include "record/TesterRecord.h"

QList<ProtocolRow> visualInspectionRows(const TesterRecord& record, const ResultTexts& results)
{
    // A result text missing from the database would leave the result cell empty, which reads
    // like an item nobody checked.
    const QString passed = results.passed.isEmpty() ? Lang::resultWord(Lang::Passed) : results.passed;
    const QString failed = results.failed.isEmpty() ? Lang::resultWord(Lang::Failed) : results.failed;

    QList<ProtocolRow> rows;
    for (int item = 0; item < TesterRecord::VisualItemCount; ++item) {
        ProtocolRow row;
        row.PRMESS = Lang::visualInspectionItem(item);
        row.PRMWERT = record.visualItemPassed(item) ? passed : failed;
        rows.append(row);
    }
    return rows;
}
