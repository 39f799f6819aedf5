#pragma once

#include "data/TestKey.h"

#include <QObject>
#include <QSize>

class DataModule;
class FindingsLabel;
class QWidget;

/// The findings of the limit check for one test, under the other controls of a window of fixed
/// size, which grows by their height while there are findings. Belongs to the window.
class TestFindingsPanel : public QObject
{
    Q_OBJECT
public:
    /// Placed at the window's bottom as it is now.
    TestFindingsPanel(DataModule& module, QWidget* window);

    /// Shows the findings of test; a failure to read them is shown as an error of the window.
    void showTest(TestKey test);

private:
    DataModule& m_module;
    QWidget* m_window;
    FindingsLabel* m_label;
    QSize m_baseSize;
};
