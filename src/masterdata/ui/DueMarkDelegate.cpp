/*
 * Tints the cells of a row by the due state of its next test and puts the state's symbol into the
 * next-test column. The next date, the last result and, for tooltips, the test date and interval
 * are all read from sibling columns of the same row. Today's date comes from the injected
 * function, so the state follows whatever date that function returns.
 */
#include "masterdata/ui/DueMarkDelegate.h"

#include "data/TestResult.h"
#include "masterdata/ui/DueMarks.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

DueMarkDelegate::DueMarkDelegate(Columns columns, Today today, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_columns(columns)
    , m_today(std::move(today))
{ }

DueState DueMarkDelegate::stateOf(const QModelIndex& index) const
{
    // The date is read in EditRole so that a QDate is compared, not its display text; an empty
    // cell gives an invalid date.
    return dueState(index.siblingAtColumn(m_columns.next).data(Qt::EditRole).toDate(),
                    isFailedResult(index.siblingAtColumn(m_columns.result).data(Qt::DisplayRole).toString()),
                    m_today());
}

QString DueMarkDelegate::nextDateFinding(const QModelIndex& index) const
{
    // Gives a finding only when the next date is missing while both a test date and an interval
    // are present; a filled test date and interval with an empty next cell yield the sentence, and
    // anything else yields an empty string.
    const bool formable = index.siblingAtColumn(m_columns.next).data(Qt::EditRole).toDate().isValid()
        || !index.siblingAtColumn(m_columns.tested).data(Qt::EditRole).toDate().isValid()
        || index.siblingAtColumn(m_columns.interval).data(Qt::DisplayRole).toString().isEmpty();
    return formable ? QString()
                    : QStringLiteral("Prüfdatum plus Intervall ergibt kein gültiges Datum; die nächste Prüfung "
                                     "bleibt leer.");
}

bool DueMarkDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    // Only tooltips over the next-test cell are handled here; every other help event keeps the
    // base behaviour.
    if (event->type() == QEvent::ToolTip && index.column() == m_columns.next) {
        if (const QString finding = nextDateFinding(index); !finding.isEmpty()) {
            QToolTip::showText(event->globalPos(), finding, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void DueMarkDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const DueState state = stateOf(index);
    // NotDue rows keep the default look.
    if (state == DueState::NotDue)
        return;
    // Every cell of a marked row gets the tint, but only the next-test column gets the symbol.
    option->backgroundBrush = duemarks::tint(state);
    if (index.column() == m_columns.next) {
        option->icon = duemarks::symbol(state);
        option->features |= QStyleOptionViewItem::HasDecoration;
        // Uses the icon's first available size, which is the drawn pixmap's, and keeps the default
        // when the icon reports none.
        option->decorationSize = option->icon.availableSizes().value(0, option->decorationSize);
    }
}
