#include "masterdata/ui/DueMarkDelegate.h"

#include "data/TestResult.h"
#include "masterdata/ui/DueMarks.h"

DueMarkDelegate::DueMarkDelegate(int nextColumn, int resultColumn, Today today, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_nextColumn(nextColumn)
    , m_resultColumn(resultColumn)
    , m_today(std::move(today))
{ }

DueState DueMarkDelegate::stateOf(const QModelIndex& index) const
{
    return dueState(index.siblingAtColumn(m_nextColumn).data(Qt::EditRole).toDate(),
                    isFailedResult(index.siblingAtColumn(m_resultColumn).data(Qt::DisplayRole).toString()), m_today());
}

void DueMarkDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const DueState state = stateOf(index);
    if (state == DueState::NotDue)
        return;
    option->backgroundBrush = duemarks::tint(state);
    if (index.column() == m_nextColumn) {
        option->icon = duemarks::symbol(state);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = option->icon.availableSizes().value(0, option->decorationSize);
    }
}
