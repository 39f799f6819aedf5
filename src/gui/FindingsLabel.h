#pragma once

#include <QLabel>

struct DeviceFinding;

/// "auffällig" and the findings of the limit check, one line each; hidden when there are none.
/// Read only: the findings never change a stored result.
class FindingsLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FindingsLabel(QWidget* parent = nullptr);

    /// withTest: each line names its test (a device's findings); without, only what was found.
    void showFindings(const QList<DeviceFinding>& findings, bool withTest);
};
