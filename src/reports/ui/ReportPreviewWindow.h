#pragma once

#include "reports/ReportRows.h"
#include "reports/ReportTemplate.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class ReportPageView;

/// The preview of a report: zoom, pages, printing and "PDF speichern...". Pages are drawn from
/// the rows as they come into view; setRows() shows rows read anew.
class ReportPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    /// databasePath: the open database, which a PDF is never written over.
    ReportPreviewWindow(ReportTemplate report, std::shared_ptr<const ReportRows> rows, const QString& databasePath,
                        QWidget* parent = nullptr);

    /// The file name "PDF speichern..." proposes; none when empty.
    void setProposedFileName(const QString& name) { m_proposedFileName = name; }
    /// Lays the pages out again from the rows and shows them.
    void refresh();
    /// Shows these rows in place of the ones before, laid out anew.
    void setRows(std::shared_ptr<const ReportRows> rows);
    /// "PDF speichern...": asks for a file, asks before replacing one, writes the PDF.
    void savePdf();
    /// "Drucken...": the print dialog on the system's default printer, then the report.
    void print();
    int pageCount() const;
    /// The page in the middle of the view, counted from 1.
    int currentPage() const;
    void setCurrentPage(int page);
    void setZoom(double zoom);

    ReportPageView* pageView;
    QScrollArea* scrollArea;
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
    void showEvent(QShowEvent* event) override;

private:
    QToolBar* buildToolBar();
    void showPageNumber();

    ReportTemplate m_report;
    std::shared_ptr<const ReportRows> m_rows;
    QString m_databasePath;
    QString m_proposedFileName;
    bool m_laidOut = false;
};
