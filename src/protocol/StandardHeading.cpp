/*
 * The record's standard is checked first; the device type's norm text counts only for VDE or an
 * undefined value.
 */
#include "protocol/StandardHeading.h"

#include "data/NormLookup.h"
#include "record/TesterRecord.h"

QString standardHeading(const TesterRecord& record, const QString& deviceTypeNorm)
{
    using namespace normlookup;
    switch (record.testStandard()) {
    case Oeve:
        return QStringLiteral("nach ÖVE E 8701-1");
    case Nen:
        return QStringLiteral("nach NEN 3041");
    default:
        // A value the tester does not define (3) is read as its default, VDE.
        break;
    }
    // Trimming lets a norm text stored with surrounding blanks still match. Any other text,
    // including an empty one, gives the combined 0701-0702 heading.
    const QString norm = deviceTypeNorm.trimmed();
    if (norm == texts().at(RecurringTest))
        return QStringLiteral("nach DIN EN 50699 (VDE 0702)");
    if (norm == texts().at(AfterRepair))
        return QStringLiteral("nach DIN EN 50678 (VDE 0701)");
    return QStringLiteral("nach DIN VDE 0701-0702");
}
