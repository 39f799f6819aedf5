/*
 * A read-only label that lists device findings under a heading line, showing at most the last six
 * with a count of the older ones left out, and it stays hidden until findings are given.
 */
#include "gui/FindingsLabel.h"

#include "protocol/DeviceCheck.h"

#include <algorithm>

FindingsLabel::FindingsLabel(QWidget* parent)
    : QLabel(parent)
{
    setObjectName("findingsLabel");
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStyleSheet(QStringLiteral("QLabel { color: #8a1c00; }"));
    hide();
}

namespace {
// A device tested for years may have many; the newest matter most, qxtool check lists them all.
constexpr int kShownLines = 6;
}

void FindingsLabel::showFindings(const QList<DeviceFinding>& findings, bool withTest)
{
    QStringList lines = {QStringLiteral("auffällig:")};
    // The index of the first finding shown: with 9 findings and 6 lines, first is 3, so findings 3
    // to 8 appear after a line counting 3 older; with 4 findings, first is 0 and no such line
    // appears.
    const qsizetype first = std::max<qsizetype>(findings.size() - kShownLines, 0);
    if (first > 0)
        lines << QStringLiteral("… %1 ältere (qxtool check nennt alle)").arg(first);
    for (const DeviceFinding& f : findings.mid(first))
        lines << (withTest ? testFindingLine(f) : findingText(f.finding));
    setText(lines.join(u'\n'));
    setVisible(!findings.isEmpty());
}
