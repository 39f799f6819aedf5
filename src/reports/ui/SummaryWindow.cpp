/*
 * Copies the device list's devices into the summary rows, shows them in a read-only grid bound to
 * module.summaryRows, and opens them as a report preview. runOverview() drives the order: the
 * no-filter question, fill(), the modal window, then clearRows(). done() clears the rows as well,
 * so they go however the window ends. Each show switches summaryRows to filtered and moves to its
 * first row so the grid shows the rows just written.
 */
#include "reports/ui/SummaryWindow.h"

#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "reports/SummaryList.h"
#include "reports/SummaryTemplate.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const QString SummaryWindow::kNoFilterQuestion
    = QStringLiteral("Es wurden keine Filtereinstellungen gewählt!\n In diesem Fall werden alle Geräte in die Liste "
                     "übernommen.\nWenn Sie die Filtereinstellungen ändern möchte, drücken Sie 'Ja'.");

namespace {
// Each entry gives a column heading, a field of summaryRows and a width.
const GridColumns kColumns = {{"Geräte-ID", "PID", 110},
                              {"Kunde", "KUNDE", 110},
                              {"Seriennummer", "SERNR", 110},
                              {"Standort", "S_ORT", 110},
                              {"Gerätebezeichnung", "GER_BEZ", 110},
                              {"Gerätetyp", "GER_TYP", 110},
                              {"Hersteller", "GER_HER", 110},
                              {"Prüfdatum", "PR_DAT", 100},
                              {"nächste Prüfung", "PR_NDAT", 100},
                              {"Prüfer", "PR_PRUEF", 110},
                              {"Ergebnis", "PR_ERG", 100}};
}

SummaryWindow::SummaryWindow(DataModule& module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
{
    setObjectName("SummaryWindow");
    setWindowTitle("Zusammestellung geprüfter Geräte ");
    reportButton = new QPushButton("Report anzeigen", this);
    reportButton->setObjectName("reportButton");
    grid = new DataGrid(this);
    grid->setObjectName("summaryGrid");
    grid->bind(module.summaryRows, kColumns);
    // The grid only shows rows; nothing in it can be selected.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setShowGrid(true);
    auto* top = new QHBoxLayout;
    top->addWidget(reportButton);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid);
    connect(reportButton, &QPushButton::clicked, this, &SummaryWindow::showReport);
    resize(1000, 600);
}

void SummaryWindow::runOverview(DataModule& module, QWidget* parent)
{
    // No filter parameters means every device of the list would be copied.
    if (module.deviceList.paramNames().isEmpty()) {
        const QMessageBox::StandardButton answer = Modal::message(
            parent, {QMessageBox::Question, "Hinweis", kNoFilterQuestion, QMessageBox::Yes | QMessageBox::No, {}});
        // Only "Nein" goes on; "Ja", Escape and the close box go back to the device list.
        if (answer != QMessageBox::No)
            return;
    }
    SummaryWindow window(module, parent);
    // On failure the error has been shown and the rows cleared, so the window never opens.
    if (!window.fill())
        return;
    Modal::exec(window);
    // Closed in any way, even without done(): the rows never outlive the window.
    window.clearRows();
}

bool SummaryWindow::fill()
{
    const bool filled = runShowingErrors(this, "Die Übersicht konnte nicht zusammengestellt werden.",
                                         [this] { SummaryList(m_module).fillFromDeviceList(); });
    // Rows written before the failure are removed.
    if (!filled)
        clearRows();
    return filled;
}

void SummaryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    runShowingErrors(this, "Die Übersicht konnte nicht gelesen werden.", [this] {
        // This runs on every show, not only the first.
        m_module.summaryRows.setFiltered(true);
        m_module.summaryRows.first();
    });
}

void SummaryWindow::showReport()
{
    // The report reads afresh, so it shows the rows just written.
    std::shared_ptr<const ReportRows> rows;
    // If the rows cannot be read, the error is shown and no preview opens.
    if (!runShowingErrors(this, "Die Übersicht konnte nicht gelesen werden.",
                          [this, &rows] { rows = SummaryList(m_module).reportRows(); }))
        return;
    // The database path lets "PDF speichern..." refuse to write over the open database.
    ReportPreviewWindow preview(summaryTemplate(), std::move(rows), m_module.database.path(), this);
    // m_preview points at the stack object only while exec() runs and is reset right after.
    m_preview = &preview;
    Modal::exec(preview);
    m_preview = nullptr;
}

void SummaryWindow::clearRows()
{
    runShowingErrors(this, "Die Zeilen der Übersicht konnten nicht gelöscht werden.",
                     [this] { SummaryList(m_module).clear(); });
}

void SummaryWindow::done(int result)
{
    // The rows are cleared before the base call ends the modal loop.
    clearRows();
    QDialog::done(result);
}
