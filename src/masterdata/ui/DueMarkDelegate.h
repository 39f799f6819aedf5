#pragma once

#include "masterdata/DueState.h"

#include <QDate>
#include <QStyledItemDelegate>

#include <functional>

/// Marks each row of the device list by the state of its next test, or as failed when its last
/// test failed: the row tinted, and the state's symbol in the column of the next test. A next test
/// that its test date and interval cannot form is empty; its cell says why when pointed at.
class DueMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Today = std::function<QDate()>;

    /// The grid columns the marks are read from.
    struct Columns
    {
        int next;     // the next test's date
        int result;   // the last test's result text
        int tested;   // the last test's date
        int interval; // the interval's text
    };

    DueMarkDelegate(Columns columns, Today today, QObject* parent = nullptr);

    /// The state of the row of index.
    DueState stateOf(const QModelIndex& index) const;
    /// Why the row's next test is empty although it has a test date and an interval; empty
    /// otherwise.
    QString nextDateFinding(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    Columns m_columns;
    Today m_today;
};
