#include "cli/CliCommand.h"
#include "cli/TabSeparatedLine.h"

#include "data/DataModule.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"

#include <algorithm>

namespace {
struct DueRow
{
    QDate next;
    QStringList texts;
};

QString stateWord(DueState state)
{
    return state == DueState::Overdue ? QStringLiteral("überfällig") : QStringLiteral("fällig");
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
        std::vector<DueRow> rows;
        const int count = devices.recordCount();
        for (int row = 0; row < count; ++row)
            rows.push_back({devices.valueAt(row, nextColumn).toDate(), deviceListRowTexts(devices, row, QLocale())});
        // Most urgent first; devices due on the same day keep the list's order.
        std::stable_sort(rows.begin(), rows.end(), [](const DueRow& a, const DueRow& b) { return a.next < b.next; });
        for (const DueRow& row : rows)
            io.out << tabSeparatedLine(QStringList{stateWord(dueState(row.next, today, days))} + row.texts);
        module.closeConnection();
        return ExitOk;
    });
}
