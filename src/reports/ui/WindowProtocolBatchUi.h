#pragma once

#include "reports/ProtocolBatchUi.h"

#include <QProgressDialog>

class QWidget;

/// The run over the device list's protocols on the desktop: a progress window whose "Abbrechen"
/// (also Escape and the close box) stops the run, and the order-number window.
class WindowProtocolBatchUi : public ProtocolBatchUi
{
public:
    explicit WindowProtocolBatchUi(QWidget* parent);

    bool progress(int done, int total) override;
    QString orderNumber() override;
    /// Takes the progress window away.
    void close() { m_progress.hide(); }

    /// The progress window, for tests and the screenshot tour.
    QProgressDialog& progressWindow() { return m_progress; }

private:
    QWidget* m_parent;
    QProgressDialog m_progress;
};
