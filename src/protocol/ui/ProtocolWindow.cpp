/*
 * A small fixed dialog whose show button runs the whole display: prepareRows, a refusal message if
 * any, row selection, the modal preview, and finally removeRows. m_preview is set only while the
 * preview runs, so a page click can open the comment dialog over it and refresh it. Closing the
 * dialog clears the protocolReport filter.
 */
#include "protocol/ui/ProtocolWindow.h"

#include "data/DataModule.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/ui/CommentDialog.h"
#include "masterdata/ui/OrderNumberDialog.h"
#include "protocol/StoredProtocol.h"
#include "protocol/ui/TestFindingsPanel.h"
#include "reports/ProtocolFileName.h"
#include "reports/ProtocolReport.h"
#include "reports/ProtocolTemplate.h"
#include "reports/ReportLinks.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

ProtocolWindow::ProtocolWindow(DataModule& module, WindowSelection& selection, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_selection(selection)
{
    setObjectName("ProtocolWindow");
    setWindowTitle("Anzeige Protokoll");
    // No buttons in the title bar: "Beenden" closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font("Tahoma");
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(384, 147);
    showButton = new QPushButton("Anzeige Protokoll", this);
    showButton->setObjectName("showButton");
    showButton->setGeometry(24, 52, 153, 57);
    // As the default button, showButton is what Enter triggers.
    showButton->setDefault(true);
    quitButton = new QPushButton("Beenden", this);
    quitButton->setObjectName("quitButton");
    quitButton->setGeometry(199, 52, 161, 57);
    connect(showButton, &QPushButton::clicked, this, &ProtocolWindow::showProtocol);
    connect(quitButton, &QPushButton::clicked, this, &ProtocolWindow::reject);
    // The panel belongs to the dialog, and showEvent finds it again with findChild instead of
    // through a member.
    new TestFindingsPanel(module, this);
}

void ProtocolWindow::showEvent(QShowEvent* event)
{
    // The panel is updated on every show, before the window appears, so it names the test selected
    // at that moment.
    findChild<TestFindingsPanel*>()->showTest(m_selection.selectedTest);
    QDialog::showEvent(event);
    // The frame is centred on the primary screen's free area. Without a primary screen the window
    // stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString ProtocolWindow::askOrderNumber()
{
    return OrderNumberDialog::ask(m_selection, this);
}

void ProtocolWindow::showProtocol()
{
    const TestKey test = m_selection.selectedTest;
    StoredProtocol protocol(m_module, test);
    auto outcome = StoredProtocol::Outcome::TestNotFound;
    // A failure shows this message and returns before any refusal or preview.
    if (!runShowingErrors(this, "Das Protokoll konnte nicht erzeugt werden.",
                          [&] { outcome = protocol.prepareRows([this] { return askOrderNumber(); }); }))
        return;
    // refusal is empty for Generated and RowsPresent, so both go on to the preview.
    if (const QString refusal = protocol.refusal(outcome); !refusal.isEmpty()) {
        Modal::error(this, refusal);
        return;
    }
    const bool selected = runShowingErrors(this, "Das Protokoll konnte nicht gelesen werden.", [&] {
        // The comment dialog writes into the current test row.
        protocol.moveToTestRow();
        selectProtocolReportRows(m_module, test);
    });
    // If selecting fails there is no preview, but the rows are still removed below.
    if (selected)
        showPreview();
    // This runs after every display attempt that got past preparation, so generated rows do not
    // outlive the window's use of them.
    runShowingErrors(this, "Die Zeilen des Protokolls konnten nicht gelöscht werden.", [&] { protocol.removeRows(); });
}

void ProtocolWindow::showPreview()
{
    DataSet& report = m_module.protocolReport;
    ReportPreviewWindow preview(protocolTemplate(), protocolReportLink(report), m_module.database.path(), this);
    // A file name is proposed only when the report has a row; it uses the PID of the current row.
    if (!report.isEmpty())
        preview.setProposedFileName(protocolFileName(report.field("PID").asText(), m_selection.selectedTest.idPidInd));
    connect(&preview, &ReportPreviewWindow::pageClicked, this, &ProtocolWindow::onPageClicked);
    // The pointer is valid only during Modal::exec, since preview lives on this stack frame.
    m_preview = &preview;
    Modal::exec(preview);
    m_preview = nullptr;
}

void ProtocolWindow::onPageClicked()
{
    DataSet& tests = m_module.deviceTests;
    // The dialog only adds a missing comment: nothing happens without an open test list, without a
    // current row (recNo below 0), or when the test already has a comment.
    if (!tests.isOpen() || tests.recNo() < 0 || !tests.field("PCOMMENT").asText().isEmpty())
        return;
    CommentDialog dialog(m_module, m_preview);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    // The new comment belongs on the page now, not at the next display.
    runShowingErrors(this, "Das Protokoll konnte nicht neu gelesen werden.",
                     [this] { selectProtocolReportRows(m_module, m_selection.selectedTest); });
    // The pointer is checked again because the handler runs only through the preview's signal but
    // clears nothing itself.
    if (m_preview)
        m_preview->refresh();
}

// The quit button and Escape both arrive here, so the filter is reset however the dialog closes.
void ProtocolWindow::reject()
{
    runShowingErrors(this, "Die Abfrage des Protokolls konnte nicht zurückgesetzt werden.",
                     [this] { m_module.protocolReport.setFiltered(false); });
    QDialog::reject();
}
