#pragma once

#include "reports/ReportPage.h"
#include "reports/ReportRenderer.h"

#include <QWidget>

class ReportDataLink;
struct ReportTemplate;

/// The pages of a report one under the other, as in a print preview. A page is drawn only when
/// it comes into view, so the first page of a long report shows at once.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    ReportPageView(const ReportTemplate& report, const ReportDataLink& data, QWidget* parent = nullptr);

    /// Distributes the data's rows over pages anew; throws like ReportRenderer.
    void layOut();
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
    ReportRenderer m_renderer;
    QList<ReportPage> m_pages;
    double m_zoom = 1;
};
