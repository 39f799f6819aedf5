/*
 * Lays a report's rows out into pages through a ReportRenderer and paints them one under the other
 * with a grey gap, scaled by the zoom, and reports a mouse press on a page by its index. setRows()
 * swaps the renderer, but the pages change only at the next layOut(), which also resets the
 * widget's fixed size so a surrounding scroll area can scroll it. Page size in pixels comes from
 * the template's paper size in millimetres and the widget's logical DPI.
 */
#include "reports/ui/ReportPageView.h"

#include "reports/ReportTemplate.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Grey around and between the pages.
constexpr int kGap = 12;
}

ReportPageView::ReportPageView(const ReportTemplate& report, const ReportRows& rows, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_renderer(std::make_unique<ReportRenderer>(report, rows))
{
    setObjectName("pageView");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    // No pages exist yet, so updateSize() reserves room for one page.
    updateSize();
}

void ReportPageView::setRows(const ReportRows& rows)
{
    // m_pages keeps the previous layout, and paints from it, until layOut() runs.
    m_renderer = std::make_unique<ReportRenderer>(m_report, rows);
}

void ReportPageView::layOut()
{
    m_pages = m_renderer->layOut();
    updateSize();
    update();
}

void ReportPageView::setZoom(double zoom)
{
    // Out-of-range zooms are pulled in, not refused: 10 becomes 8 and 0.05 becomes 0.1.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateSize();
    update();
}

double ReportPageView::zoomToFit(const QSize& available) const
{
    const QSizeF page = pageSizeAt(1);
    // The smaller ratio makes the page fit both ways. For example, with 800×1000 available and a
    // page of 600×900 at zoom 1: (800−24)/600 ≈ 1.29 and (1000−24)/900 ≈ 1.08, so the result is
    // 1.08.
    return std::min((available.width() - 2 * kGap) / page.width(), (available.height() - 2 * kGap) / page.height());
}

QSizeF ReportPageView::pageSizeAt(double zoom) const
{
    const QSizeF mm = m_report.paperSizeMm();
    // There are 25.4 mm to the inch, so 210 mm at 96 dpi and zoom 1 gives about 794 px.
    return {mm.width() * zoom * logicalDpiX() / 25.4, mm.height() * zoom * logicalDpiY() / 25.4};
}

QRect ReportPageView::pageRect(int index) const
{
    const QSize page = pageSizeAt(m_zoom).toSize();
    // Page i's top is kGap + i·(height + kGap). With pages 1000 px high, page 2 starts at 12 +
    // 2·1012 = 2036.
    return {kGap, kGap + index * (page.height() + kGap), page.width(), page.height()};
}

int ReportPageView::pageAt(const QPoint& point) const
{
    for (int i = 0; i < pageCount(); ++i) {
        if (pageRect(i).contains(point))
            return i;
    }
    // Points in the gaps, below the last page or in a view with no pages give -1.
    return -1;
}

void ReportPageView::updateSize()
{
    const QSize page = pageSizeAt(m_zoom).toSize();
    const int pages = std::max(pageCount(), 1);
    // The height matches pageRect(): one gap on top and one gap below each page.
    setFixedSize(page.width() + 2 * kGap, kGap + pages * (page.height() + kGap));
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < pageCount(); ++i) {
        const QRect rect = pageRect(i);
        // Pages outside the area being repainted are skipped.
        if (!rect.intersects(event->rect()))
            continue;
        // The shadow is filled first and the white page over it, so only a 3 px edge shows at the
        // right and bottom.
        painter.fillRect(rect.translated(3, 3), palette().shadow());
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        // After the translate and scale, the renderer paints in page coordinates at zoom 1, and
        // the clip keeps its output on the page.
        painter.scale(m_zoom, m_zoom);
        try {
            m_renderer->paintScreenPage(painter, m_pages, i);
        } catch (const std::exception&) {
            // A template that names a field its link lacks is a fault of the program, which the
            // tests catch; a paint event must not end in an exception, so the page stays blank.
        }
        // This is reached after a caught exception as well, so the painter state never leaks into
        // the next page.
        painter.restore();
    }
}

void ReportPageView::mousePressEvent(QMouseEvent* event)
{
    const int page = pageAt(event->position().toPoint());
    if (page >= 0)
        emit pageClicked(page);
    // The base handler still gets the press, also on a click between pages.
    QWidget::mousePressEvent(event);
}
