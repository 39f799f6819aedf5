#include "reports/ui/WindowProtocolBatchUi.h"

#include "reports/ui/OrderNumberDialog.h"

#include <limits>

WindowProtocolBatchUi::WindowProtocolBatchUi(QWidget* parent)
    : m_parent(parent)
    , m_progress("PDF-Protokolle werden gespeichert ...", "Abbrechen", 0, 0, parent)
{
    m_progress.setObjectName("protocolBatchProgress");
    m_progress.setWindowTitle("PDF-Protokolle");
    // Modal to the list: the run holds the database, and the list must not change under it.
    m_progress.setWindowModality(Qt::WindowModal);
    m_progress.setMinimumDuration(0);
    m_progress.setMinimumWidth(320);
    m_progress.setAutoClose(false);
    m_progress.setAutoReset(false);
}

bool WindowProtocolBatchUi::progress(int done, int total)
{
    m_progress.setMaximum(total);
    m_progress.setLabelText(QString("Gerät %1 von %2").arg(done).arg(total));
    // Also takes the clicks on "Abbrechen" in.
    m_progress.setValue(done);
    return !m_progress.wasCanceled();
}

QString WindowProtocolBatchUi::orderNumber()
{
    // The progress window steps aside while the question is open; in front of it, the question
    // could not be answered and the run would wait at 0 % for good. Before its first step the
    // progress window is still to come up by its own timer, which the question's event loop would
    // run: the timer waits meanwhile.
    m_progress.setMinimumDuration(std::numeric_limits<int>::max());
    const bool shown = m_progress.isVisible();
    m_progress.hide();
    const QString answer = OrderNumberDialog::ask(m_parent).value_or(QString());
    m_progress.setMinimumDuration(0);
    if (shown)
        m_progress.show();
    return answer;
}
