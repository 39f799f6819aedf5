#pragma once

#include "masterdata/ui/DueMarkDelegate.h"
#include "protocol/DeviceCheck.h"

#include <QHash>

#include <functional>

/// The device list's due marks, and in the column it serves (the result), ", auffällig" with a
/// warning symbol for a device whose stored measurements the limit check finds something in;
/// pointing at the cell lists the findings. A device is checked when its row is first shown, so
/// a list of many devices opens without reading every stored test.
class FindingMarkDelegate : public DueMarkDelegate
{
    Q_OBJECT
public:
    using DeviceOfRow = std::function<int(int row)>; // the ID_PID of a grid row
    using CheckDevice = std::function<QList<DeviceFinding>(int idPid)>;

    FindingMarkDelegate(Columns columns, Today today, DeviceOfRow deviceOfRow, CheckDevice check,
                        QObject* parent = nullptr);

    /// Checks every device again when it is next shown (measurements stored meanwhile).
    void forgetFindings() { m_findings.clear(); }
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
    CheckDevice m_check;
    mutable QHash<int, QList<DeviceFinding>> m_findings;
};
