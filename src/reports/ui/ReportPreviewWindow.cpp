#include "reports/ui/ReportPreviewWindow.h"

#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "reports/PdfExport.h"
#include "reports/PdfTarget.h"
#include "reports/ui/PrintReport.h"

#include <QEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

ReportPreviewWindow::ReportPreviewWindow(ReportTemplate report, ReportDataLink data, const QString& databasePath,
                                         QWidget* parent)
    : QDialog(parent)
    , m_report(std::move(report))
    , m_data(std::move(data))
    , m_databasePath(databasePath)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("ReportPreviewWindow");
    setWindowTitle("Vorschau: " + m_report.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    preview = new QPrintPreviewWidget(m_printer.get(), this);
    preview->setObjectName("preview");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(preview);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewWindow::paintPages);
    connect(preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewWindow::showPageNumber);
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(1.0);
    watchClicks();
    // A page at 100 %, landscape ones too, as far as the screen allows.
    QSize size(1180, 1000);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

QToolBar* ReportPreviewWindow::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName("previewToolBar");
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
    zoomInAction = add("Vergrößern", "zoomInAction", [this] { preview->zoomIn(); });
    zoomOutAction = add("Verkleinern", "zoomOutAction", [this] { preview->zoomOut(); });
    actualSizeAction = add("100 %", "actualSizeAction", [this] {
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
    });
    fitPageAction = add("Ganze Seite", "fitPageAction", [this] { preview->fitInView(); });
    bar->addSeparator();
    firstPageAction = add("|<", "firstPageAction", [this] { preview->setCurrentPage(1); });
    firstPageAction->setToolTip("Erste Seite");
    previousPageAction = add("<", "previousPageAction", [this] { preview->setCurrentPage(currentPage() - 1); });
    previousPageAction->setToolTip("Vorherige Seite");
    pageLabel = new QLabel(bar);
    pageLabel->setObjectName("pageLabel");
    pageLabel->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(pageLabel);
    nextPageAction = add(">", "nextPageAction", [this] { preview->setCurrentPage(currentPage() + 1); });
    nextPageAction->setToolTip("Nächste Seite");
    lastPageAction = add(">|", "lastPageAction", [this] { preview->setCurrentPage(pageCount()); });
    lastPageAction->setToolTip("Letzte Seite");
    bar->addSeparator();
    QAction* close = add("Schließen", "closeAction", [this] { reject(); });
    close->setShortcut(QKeySequence::Close);
    return bar;
}

void ReportPreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showPageNumber();
}

void ReportPreviewWindow::watchClicks()
{
    // The pages are items of the preview's graphics view; its viewport receives the clicks.
    auto* view = preview->findChild<QGraphicsView*>();
    if (!view)
        return;
    m_clickArea = view->viewport();
    m_clickArea->installEventFilter(this);
}

bool ReportPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_clickArea && event->type() == QEvent::MouseButtonPress) {
        auto* view = preview->findChild<QGraphicsView*>();
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Only a page counts, not the grey around it.
        if (view && view->itemAt(position))
            emit pageClicked();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreviewWindow::paintPages(QPrinter* printer)
{
    try {
        printReport(m_report, m_data, *printer);
    } catch (const std::exception& e) {
        showError(this, "Der Bericht konnte nicht aufgebaut werden.", e);
    }
}

void ReportPreviewWindow::refresh()
{
    preview->updatePreview();
    showPageNumber();
}

int ReportPreviewWindow::pageCount() const
{
    return preview->pageCount();
}

int ReportPreviewWindow::currentPage() const
{
    return preview->currentPage();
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
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    runShowingErrors(this, "Der Bericht konnte nicht gedruckt werden.",
                     [&] { printReport(m_report, m_data, printer); });
}

void ReportPreviewWindow::savePdf()
{
    QString path = Modal::newFileName(this, {"PDF speichern", {}, m_proposedFileName, "PDF-Dateien (*.pdf)"});
    if (path.isEmpty())
        return;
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
        if (answer != QMessageBox::Yes)
            return;
    }
    runShowingErrors(this, "Die PDF-Datei wurde nicht gespeichert.", [&] {
        if (const QString refusal = pdfTargetRefusal(path, m_databasePath); !refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        exportReportPdf(m_report, m_data, path);
    });
}
