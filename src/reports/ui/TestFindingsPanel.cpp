/*
 * Shows one test's limit-check findings in a FindingsLabel placed under the window's original
 * area, and fixes the window's size to make room for it. m_baseSize, taken once in the
 * constructor, is the reference for every call, so repeated calls never add up growth.
 */
#include "reports/ui/TestFindingsPanel.h"

#include "data/DataModule.h"
#include "gui/ErrorDisplay.h"
#include "gui/FindingsLabel.h"
#include "protocol/DeviceCheck.h"

#include <QWidget>

namespace {
constexpr int kMargin = 12;
}

TestFindingsPanel::TestFindingsPanel(DataModule& module, QWidget* window)
    : QObject(window)
    , m_module(module)
    , m_window(window)
    , m_label(new FindingsLabel(window))
    , m_baseSize(window->size())
{ }

void TestFindingsPanel::showTest(TestKey test)
{
    QList<DeviceFinding> ofTest;
    runShowingErrors(m_window, QStringLiteral("Die Messwerte der Prüfung konnten nicht geprüft werden."), [&] {
        // Findings are read for the whole device and kept only for this test's index.
        for (const DeviceFinding& f : findingsOfDevice(m_module.database, test.idPid))
            if (f.idPidInd == test.idPidInd)
                ofTest << f;
    });
    m_label->showFindings(ofTest, false);
    const int width = m_baseSize.width() - 2 * kMargin;
    const int height = ofTest.isEmpty() ? 0 : m_label->heightForWidth(width);
    m_label->setGeometry(kMargin, m_baseSize.height(), width, height);
    // For example, a 400×300 base with a label 80 high gives 400×392; with no findings the window
    // returns to 400×300.
    m_window->setFixedSize(m_baseSize.width(), m_baseSize.height() + (height > 0 ? height + kMargin : 0));
}
