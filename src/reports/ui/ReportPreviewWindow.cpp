/*
 * Shows a report in a ReportPageView inside a scroll area, under a tool bar for printing, PDF
 * export, zoom and paging. The first layout happens on the first show (showEvent → refresh), and
 * setRows() lays out again with new rows. The current page is derived from the scroll position,
 * and paging scrolls a page's top to kPageMargin below the viewport's top; a zoom change keeps the
 * current page. Errors from layout, printing and export are reported through runShowingErrors with
 * a message for each case.
 */
#include "reports/ui/ReportPreviewWindow.h"

#include "gui/ErrorDisplay.h"
#include "gui/ExportFolder.h"
#include "gui/Modal.h"
#include "reports/PdfExport.h"
#include "reports/PdfTarget.h"
#include "reports/ui/PrintReport.h"
#include "reports/ui/ReportPageView.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {
// Each step multiplies or divides the zoom by 1.25, so from 1 it goes to 1.25 and then 1.5625; the
// view clamps the result to 0.1–8.
constexpr double kZoomStep = 1.25;
// The grey above a page when the view moves to it.
constexpr int kPageMargin = 6;
}

ReportPreviewWindow::ReportPreviewWindow(ReportTemplate report, std::shared_ptr<const ReportRows> rows,
                                         const QString& databasePath, QWidget* parent)
    : QDialog(parent)
    , m_report(std::move(report))
    , m_rows(std::move(rows))
    , m_databasePath(databasePath)
{
    setObjectName("ReportPreviewWindow");
    setWindowTitle("Vorschau: " + m_report.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    pageView = new ReportPageView(m_report, *m_rows);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName("scrollArea");
    scrollArea->setBackgroundRole(QPalette::Dark);
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // setWidget() makes the scroll area the page view's parent, so the view is destroyed with it.
    scrollArea->setWidget(pageView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(scrollArea);
    // The page index is dropped; listeners of this window learn only that a page was pressed.
    connect(pageView, &ReportPageView::pageClicked, this, [this] { emit pageClicked(); });
    // The page label follows every scroll, by wheel, bar or paging action.
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreviewWindow::showPageNumber);
    // A page at 100 %, landscape ones too. Where the screen is smaller, the window fills it: only
    // the window manager knows the frame it adds, and a window cut at the bottom would hide the
    // page's foot and the tool bar's end.
    const QSize wanted(1180, 1000);
    const QSize available = screen()->availableGeometry().size();
    // For example, a 1366×728 screen area gives 1180×728, and the window is then maximized; on
    // 1920×1040 it stays 1180×1000.
    resize(wanted.boundedTo(available));
    if (wanted.width() > available.width() || wanted.height() > available.height())
        setWindowState(windowState() | Qt::WindowMaximized);
}

QToolBar* ReportPreviewWindow::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName("previewToolBar");
    // Each action's slot is connected with the tool bar as its context, so the connections end
    // with the bar.
    const auto add = [bar](const QString& text, const char* name, auto slot) {
        QAction* action = bar->addAction(text);
        // A tool button drops a trailing "..." unless the text is given as its own.
        action->setIconText(text);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, bar, slot);
        return action;
    };
    printAction = add("Drucken...", "printAction", [this] { print(); });
    savePdfAction = add("PDF speichern...", "savePdfAction", [this] { savePdf(); });
    bar->addSeparator();
    zoomInAction = add("Vergrößern", "zoomInAction", [this] { setZoom(pageView->zoom() * kZoomStep); });
    zoomOutAction = add("Verkleinern", "zoomOutAction", [this] { setZoom(pageView->zoom() / kZoomStep); });
    actualSizeAction = add("100 %", "actualSizeAction", [this] { setZoom(1); });
    fitPageAction
        = add("Ganze Seite", "fitPageAction", [this] { setZoom(pageView->zoomToFit(scrollArea->viewport()->size())); });
    bar->addSeparator();
    firstPageAction = add("|<", "firstPageAction", [this] { setCurrentPage(1); });
    firstPageAction->setToolTip("Erste Seite");
    // Going past the first or last page does nothing harmful, because setCurrentPage() clamps the
    // number.
    previousPageAction = add("<", "previousPageAction", [this] { setCurrentPage(currentPage() - 1); });
    previousPageAction->setToolTip("Vorherige Seite");
    pageLabel = new QLabel(bar);
    pageLabel->setObjectName("pageLabel");
    pageLabel->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(pageLabel);
    nextPageAction = add(">", "nextPageAction", [this] { setCurrentPage(currentPage() + 1); });
    nextPageAction->setToolTip("Nächste Seite");
    lastPageAction = add(">|", "lastPageAction", [this] { setCurrentPage(pageCount()); });
    lastPageAction->setToolTip("Letzte Seite");
    bar->addSeparator();
    // reject() closes the preview like the close box does.
    QAction* close = add("Schließen", "closeAction", [this] { reject(); });
    close->setShortcut(QKeySequence::Close);
    return bar;
}

void ReportPreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show lays out; later shows keep the pages already laid out.
    if (!m_laidOut)
        refresh();
}

void ReportPreviewWindow::refresh()
{
    // The flag is set before the layout, so a layout that failed is not tried again on each show.
    m_laidOut = true;
    runShowingErrors(this, "Der Bericht konnte nicht aufgebaut werden.", [this] { pageView->layOut(); });
    // The label is updated even after a failure, then showing the page count the view still has.
    showPageNumber();
}

void ReportPreviewWindow::setRows(std::shared_ptr<const ReportRows> rows)
{
    // The view reads the new rows before the old ones go.
    pageView->setRows(*rows);
    m_rows = std::move(rows);
    // The view alone would keep its old pages until layOut(), so refresh() is needed here.
    refresh();
}

int ReportPreviewWindow::pageCount() const
{
    return pageView->pageCount();
}

int ReportPreviewWindow::currentPage() const
{
    // With no pages the label reads "Seite 0 von 0", and paging does nothing.
    if (pageCount() == 0)
        return 0;
    const QScrollBar* bar = scrollArea->verticalScrollBar();
    // The scroll value is the view's offset, so this is the viewport's middle in view coordinates.
    // With value 2000, a viewport 800 high and pages 1000 high, y is 2400; it lies below the
    // bottoms of the first two pages (1011 and 2023) and above the third's (3035), so the result
    // is page 3.
    const QPoint middle(pageView->width() / 2, bar->value() + scrollArea->viewport()->height() / 2);
    for (int i = 0; i < pageCount(); ++i) {
        if (middle.y() < pageView->pageRect(i).bottom())
            return i + 1;
    }
    // A middle in the gap under the last page, or below it, counts as the last page.
    return pageCount();
}

void ReportPreviewWindow::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    // Page 0 becomes 1, and a page past the end becomes the last one.
    const int index = std::clamp(page, 1, pageCount()) - 1;
    // The scroll bar keeps its value within its range, so the last pages may stop short of the
    // top.
    scrollArea->verticalScrollBar()->setValue(pageView->pageRect(index).top() - kPageMargin);
    showPageNumber();
}

void ReportPreviewWindow::setZoom(double zoom)
{
    // The page in view stays in view.
    const int page = currentPage();
    // The page was read at the old zoom; at the new zoom the same scroll value points elsewhere.
    pageView->setZoom(zoom);
    setCurrentPage(page);
}

void ReportPreviewWindow::showPageNumber()
{
    pageLabel->setText(QString("Seite %1 von %2").arg(currentPage()).arg(pageCount()));
}

void ReportPreviewWindow::print()
{
    // The system's default printer, as a new QPrinter chooses it; the user may pick another.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing.
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    runShowingErrors(this, "Der Bericht konnte nicht gedruckt werden.",
                     [&] { printReport(m_report, *m_rows, printer); });
}

void ReportPreviewWindow::savePdf()
{
    QString path = exportfolder::choose(this, {"PDF speichern", {}, m_proposedFileName, "PDF-Dateien (*.pdf)"},
                                        Modal::newFileName);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    // An ending is added only when there is none: "bericht" becomes "bericht.pdf", while
    // "bericht.txt" is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".pdf";
    if (QFileInfo::exists(path)) {
        const QMessageBox::StandardButton answer
            = Modal::message(this,
                             {QMessageBox::Question,
                              "Warnung",
                              QString("Die Datei \"%1\" ist schon vorhanden. Soll sie ersetzt werden?").arg(path),
                              QMessageBox::Yes | QMessageBox::No,
                              {}});
        // Any answer but "Ja" leaves the existing file untouched.
        if (answer != QMessageBox::Yes)
            return;
    }
    runShowingErrors(this, "Die PDF-Datei wurde nicht gespeichert.", [&] {
        // A non-empty refusal, such as a path that is the open database, is thrown so that it is
        // shown like any other export error and nothing is written.
        if (const QString refusal = pdfTargetRefusal(path, m_databasePath); !refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        exportReportPdf(m_report, *m_rows, path);
    });
}
