#pragma once

#include "reports/ReportPage.h"
#include "reports/ReportRenderer.h"

#include <QWidget>

#include <memory>

class ReportRows;
struct ReportTemplate;

/// The pages of a report one under the other, as in a print preview. A page is drawn only when
/// it comes into view, so the first page of a long report shows at once.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    ReportPageView(const ReportTemplate& report, const ReportRows& rows, QWidget* parent = nullptr);

    /// Distributes the rows over pages anew; throws like ReportRenderer.
    void layOut();
    /// Shows other rows from the next layOut() on; they must outlive the view.
    void setRows(const ReportRows& rows);
    int pageCount() const { return int(m_pages.size()); }
    double zoom() const { return m_zoom; }
    /// 1 shows the paper in its real size.
    void setZoom(double zoom);
    /// The zoom at which one page fits into the given size.
    double zoomToFit(const QSize& available) const;
    /// Where a page (counted from 0) lies in the view.
    QRect pageRect(int index) const;
    /// The page under a point, or -1.
    int pageAt(const QPoint& point) const;

signals:
    /// A mouse button went down on a page.
    void pageClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSizeF pageSizeAt(double zoom) const;
    void updateSize();

    const ReportTemplate& m_report;
    std::unique_ptr<ReportRenderer> m_renderer;
    QList<ReportPage> m_pages;
    double m_zoom = 1;
};
