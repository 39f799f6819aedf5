#include "cli/CliCommand.h"
#include "cli/CliFindings.h"
#include "cli/TabSeparatedLine.h"

#include "data/DataModule.h"
#include "data/TestResult.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"

#include <algorithm>

namespace {
struct DueRow
{
    DueState state;
    QDate next;
    QStringList texts;
};

QString stateWord(DueState state)
{
    switch (state) {
    case DueState::Failed:
        return failedResultText;
    case DueState::Overdue:
        return QStringLiteral("überfällig");
    default:
        return QStringLiteral("fällig");
    }
}
}

int runDue(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const std::optional<int> days = countOption(args, "--days", kDueWarningDays);
    if (path.isEmpty() || !days) {
        io.err << "Aufruf: qxtool due --db DATEI [--days TAGE]   (TAGE: ganze Zahl ab 0, ohne Angabe "
               << kDueWarningDays << ")\n";
        return ExitUsage;
    }
    return runOnDatabase(path, io, [&io, days = *days](DataModule& module) {
        const QDate today = QDate::currentDate();
        DataSet& devices = module.deviceList;
        showDueDevices(devices, today, days);
        const int nextColumn = devices.layout().indexOf("NEXT");
        const int resultColumn = devices.layout().indexOf("ERGTXT");
        std::vector<DueRow> rows;
        const int count = devices.recordCount();
        for (int row = 0; row < count; ++row) {
            const QDate next = devices.valueAt(row, nextColumn).toDate();
            const bool failed = isFailedResult(devices.valueAt(row, resultColumn).toString());
            rows.push_back({dueState(next, failed, today, days), next, deviceListRowTexts(devices, row, QLocale())});
        }
        // Most urgent first: failed tests, then by date; devices due on the same day keep the
        // list's order.
        std::stable_sort(rows.begin(), rows.end(), [](const DueRow& a, const DueRow& b) {
            const bool aFailed = a.state == DueState::Failed;
            const bool bFailed = b.state == DueState::Failed;
            return aFailed != bFailed ? aFailed : !aFailed && a.next < b.next;
        });
        for (const DueRow& row : rows)
            io.out << tabSeparatedLine(QStringList{stateWord(row.state)} + row.texts);
        reportImpossibleNextDates(devices, io.err);
        module.closeConnection();
        return ExitOk;
    });
}
