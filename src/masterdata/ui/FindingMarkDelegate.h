#pragma once

#include "masterdata/ui/DueMarkDelegate.h"
#include "protocol/DeviceCheck.h"

#include <functional>

/// The device list's due marks, and in the column it serves (the result), ", auffällig" with a
/// warning symbol for a device whose stored measurements the limit check finds something in;
/// pointing at the cell lists the findings.
class FindingMarkDelegate : public DueMarkDelegate
{
    Q_OBJECT
public:
    using DeviceOfRow = std::function<int(int row)>; // the ID_PID of a grid row

    FindingMarkDelegate(Columns columns, Today today, DeviceOfRow deviceOfRow, QObject* parent = nullptr);

    void setFindings(QHash<int, QList<DeviceFinding>> findings) { m_findings = std::move(findings); }
    /// What the mark means, one line for under the list.
    static QWidget* legend(QWidget* parent);
    /// The findings of the row's device; empty when it has none.
    QList<DeviceFinding> findingsOf(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    DeviceOfRow m_deviceOfRow;
    QHash<int, QList<DeviceFinding>> m_findings;
};
