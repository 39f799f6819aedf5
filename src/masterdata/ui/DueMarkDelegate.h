#pragma once

#include "masterdata/DueState.h"

#include <QDate>
#include <QStyledItemDelegate>

#include <functional>

/// Marks each row of the device list by the state of its next test, or as failed when its last
/// test failed: the row tinted, and the state's symbol in the column of the next test.
class DueMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Today = std::function<QDate()>;

    /// nextColumn is the grid column holding the next test's date, resultColumn the one holding
    /// the last test's result text.
    DueMarkDelegate(int nextColumn, int resultColumn, Today today, QObject* parent = nullptr);

    /// The state of the row of index.
    DueState stateOf(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_nextColumn;
    int m_resultColumn;
    Today m_today;
};
