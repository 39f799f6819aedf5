/*
 * Implements "qxtool due". It reads the device list after showDueDevices and classifies each row
 * as failed, overdue or due. It prints tab-separated lines with that word first, most urgent
 * first. The lines wait in a LineStore as UTF-8, while the sort moves only small records of state,
 * date and line position. Impossible next dates are reported on err after the list.
 */
#include "cli/CliCommand.h"
#include "cli/CliFindings.h"
#include "cli/TabSeparatedLine.h"

#include "data/DataModule.h"
#include "data/TestResult.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListRows.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"
#include "masterdata/ImpossibleNextDates.h"

#include <algorithm>
#include <vector>

namespace {
// The lines of the due devices wait for the sort as UTF-8 in large blocks: one allocation per
// line would cost more than the line itself. The device list's rows are not kept.
class LineStore
{
public:
    // Locates one stored line by its block index, its start offset and its byte length within that
    // block.
    struct Line
    {
        std::size_t block;
        qsizetype offset;
        qsizetype size;
    };

    Line add(const QByteArray& line)
    {
        // Blocks reserve 1 MiB; a longer line gets a block reserved to its own size.
        constexpr qsizetype kBlockBytes = 1 << 20;
        // A new block starts when the line would not fit in the reserved capacity, so appending
        // never grows a block. With 1,048,500 of 1,048,576 bytes used, a 100-byte line opens a new
        // block at offset 0.
        if (m_blocks.empty() || m_blocks.back().size() + line.size() > m_blocks.back().capacity()) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(std::max(kBlockBytes, line.size()));
        }
        QByteArray& block = m_blocks.back();
        // The offset is the block's size before appending, so the third 40-byte line in a block
        // starts at offset 80.
        const Line added{m_blocks.size() - 1, block.size(), line.size()};
        block.append(line);
        return added;
    }

    QByteArrayView text(const Line& line) const
    {
        // The view points into the stored block and is meant for use before the store changes or
        // is destroyed.
        return QByteArrayView(m_blocks[line.block]).sliced(line.offset, line.size);
    }

private:
    std::vector<QByteArray> m_blocks;
};

// One sortable entry per due device; its text stays in the LineStore.
struct DueRow
{
    DueState state;
    QDate next;
    LineStore::Line line;
};

QString stateWord(DueState state)
{
    switch (state) {
    case DueState::Failed:
        return failedResultText;
    case DueState::Overdue:
        return QStringLiteral("überfällig");
    default:
        // Any state other than failed or overdue prints "fällig".
        return QStringLiteral("fällig");
    }
}
}

int runDue(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    // Without --days the warning period kDueWarningDays applies; "--days 0" is accepted.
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
        const std::unique_ptr<SelectedRows> due = readDeviceList(devices);
        const ColumnValue value = [&due](int column) { return due->value(column); };
        // Column positions are looked up once by name rather than for each row.
        const int nextColumn = due->layout().indexOf("NEXT");
        const int resultColumn = due->layout().indexOf("ERGTXT");
        std::vector<DueRow> rows;
        LineStore lines;
        QStringList findings;
        while (due->next()) {
            const QDate next = due->value(nextColumn).toDate();
            // The state comes from the next date, whether the result text counts as failed, today
            // and the day window.
            const DueState state = dueState(next, isFailedResult(due->value(resultColumn).toString()), today, days);
            // Unlike the devices list for programs, values here are formatted in the user's
            // locale.
            const QStringList texts = deviceListRowTexts(due->layout(), value, QLocale());
            // The state word is put in front as the first column, and the finished line is stored
            // as UTF-8.
            rows.push_back({state, next, lines.add(tabSeparatedLine(QStringList{stateWord(state)} + texts).toUtf8())});
            if (const QString finding = impossibleNextDate(due->layout(), value); !finding.isEmpty())
                findings << finding;
        }
        // Most urgent first: failed tests, then by date; devices due on the same day keep the
        // list's order.
        std::stable_sort(rows.begin(), rows.end(), [](const DueRow& a, const DueRow& b) {
            const bool aFailed = a.state == DueState::Failed;
            const bool bFailed = b.state == DueState::Failed;
            // Failed rows come before all others, and among themselves they compare equal and keep
            // list order. The rest go by earlier next date, so a device due on the 3rd precedes
            // one due on the 10th.
            return aFailed != bFailed ? aFailed : !aFailed && a.next < b.next;
        });
        for (const DueRow& row : rows)
            io.out << QString::fromUtf8(lines.text(row.line));
        reportImpossibleNextDates(findings, io.err);
        module.closeConnection();
        return ExitOk;
    });
}
