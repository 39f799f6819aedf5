#pragma once

#include "reports/ReportDataLink.h"
#include "reports/ReportTemplate.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

/// The preview of a report: zoom, pages, printing and "PDF speichern...". The pages are drawn
/// from the data link whenever the preview needs them, so refresh() shows changed data.
class ReportPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    /// databasePath: the open database, which a PDF is never written over.
    ReportPreviewWindow(ReportTemplate report, ReportDataLink data, const QString& databasePath,
                        QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    /// The file name "PDF speichern..." proposes; none when empty.
    void setProposedFileName(const QString& name) { m_proposedFileName = name; }
    /// Prepares the pages again from the data.
    void refresh();
    /// "PDF speichern...": asks for a file, asks before replacing one, writes the PDF.
    void savePdf();
    /// "Drucken...": the print dialog on the system's default printer, then the report.
    void print();
    int pageCount() const;
    int currentPage() const;

    QPrintPreviewWidget* preview;
    QAction* zoomInAction;
    QAction* zoomOutAction;
    QAction* actualSizeAction;
    QAction* fitPageAction;
    QAction* firstPageAction;
    QAction* previousPageAction;
    QAction* nextPageAction;
    QAction* lastPageAction;
    QAction* printAction;
    QAction* savePdfAction;
    QLabel* pageLabel;

signals:
    /// A mouse button went down on a page.
    void pageClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolBar* buildToolBar();
    void paintPages(QPrinter* printer);
    void showPageNumber();
    void watchClicks();

    ReportTemplate m_report;
    ReportDataLink m_data;
    QString m_databasePath;
    QString m_proposedFileName;
    std::unique_ptr<QPrinter> m_printer;
    QObject* m_clickArea = nullptr;
};
