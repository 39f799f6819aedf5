/*
 * Adds limit-check findings to the due marks. Each row is mapped to its device's ID_PID by
 * deviceOfRow, and that device is checked through the injected function. The result is cached by
 * ID_PID until forgetFindings clears it. Painting appends ", auffällig" and a warning icon to
 * cells of devices that have findings, and the tooltip lists those findings.
 */
#include "masterdata/ui/FindingMarkDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <QToolTip>

namespace {
// More would fill the screen; the device view lists them all.
constexpr int kShownFindings = 8;
}

FindingMarkDelegate::FindingMarkDelegate(Columns columns, Today today, DeviceOfRow deviceOfRow, CheckDevice check,
                                         QObject* parent)
    : DueMarkDelegate(columns, std::move(today), parent)
    , m_deviceOfRow(std::move(deviceOfRow))
    , m_check(std::move(check))
{ }

QWidget* FindingMarkDelegate::legend(QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* symbol = new QLabel(line);
    // The same standard warning icon that initStyleOption puts into the cell, so the legend and
    // the mark match.
    symbol->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    row->addWidget(symbol);
    row->addWidget(new QLabel(
        QStringLiteral("auffällig: Messwerte der Prüfungen ansehen (der Zeiger auf dem Ergebnis nennt sie)"), line));
    row->addStretch();
    return line;
}

QList<DeviceFinding> FindingMarkDelegate::findingsOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const int idPid = m_deviceOfRow(index.row());
    // A cached result is reused, an empty one too, so a device without findings is not checked
    // again.
    if (const auto it = m_findings.constFind(idPid); it != m_findings.cend())
        return *it;
    // The first request for a device runs the check and stores the result; the cache is mutable
    // because painting reaches it through const methods.
    return *m_findings.insert(idPid, m_check(idPid));
}

void FindingMarkDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    DueMarkDelegate::initStyleOption(option, index);
    if (findingsOf(index).isEmpty())
        return;
    // Beside the result, not instead of it: a passed test stays a passed test.
    option->text = option->text.isEmpty() ? QStringLiteral("auffällig") : option->text + QStringLiteral(", auffällig");
    // Replaces any due symbol the base class placed in this cell with the warning icon at 16 by
    // 16.
    option->icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(16, 16);
}

bool FindingMarkDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    const QList<DeviceFinding> findings = findingsOf(index);
    // Other events, and devices without findings, fall back to the due-mark behaviour, which still
    // explains an empty next test.
    if (event->type() != QEvent::ToolTip || findings.isEmpty())
        return DueMarkDelegate::helpEvent(event, view, option, index);
    QStringList lines;
    // Shows at most kShownFindings lines; for example, 11 findings give 8 lines followed by "… und
    // 3 weitere".
    for (const DeviceFinding& f : findings.mid(0, kShownFindings))
        lines << testFindingLine(f);
    if (findings.size() > kShownFindings)
        lines << QStringLiteral("… und %1 weitere").arg(findings.size() - kShownFindings);
    QToolTip::showText(event->globalPos(), lines.join(u'\n'), view);
    return true;
}
