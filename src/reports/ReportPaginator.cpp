/*
 * Spreads a template's bands over pages for a number of rows. Each page starts with the page
 * header and, on the first page only, the title band; then comes one data band per row, with a
 * page break before any row that would reach the footer. The closing objects then go under the
 * last row, and finally the footer is added to every page. m_y is the next free height on the
 * current page and m_hasRows tells whether that page holds a data row; startPage resets both.
 */
#include "reports/ReportPaginator.h"

#include "reports/ReportTemplate.h"

#include <algorithm>
#include <limits>

ReportPaginator::ReportPaginator(const ReportTemplate& report)
    : m_report(report)
{ }

void ReportPaginator::place(const ReportBand& band, int row)
{
    m_pages.last().bands.append(ReportPlacement{&band, m_y, row});
    m_y += band.heightMm;
}

void ReportPaginator::startPage()
{
    const bool first = m_pages.isEmpty();
    m_pages.append(ReportPage{});
    m_y = 0;
    m_hasRows = false;
    if (!m_report.pageHeader.isEmpty())
        place(m_report.pageHeader);
    // Pages without the title band start their bands no higher than continuationTopMm, below fixed
    // objects at the top.
    if (first && !m_report.titleBand.isEmpty())
        place(m_report.titleBand);
    else
        m_y = std::max(m_y, m_report.continuationTopMm);
}

double ReportPaginator::closingTopMm() const
{
    // With no closing objects this stays at the largest double, but placeClosing returns before it
    // is used.
    double top = std::numeric_limits<double>::max();
    for (const ReportObject& object : m_report.closingObjects)
        top = std::min(top, object.geometry.top());
    return top;
}

double ReportPaginator::closingHeightMm() const
{
    double bottom = std::numeric_limits<double>::lowest();
    for (const ReportObject& object : m_report.closingObjects)
        bottom = std::max(bottom, object.geometry.bottom());
    return bottom - closingTopMm();
}

void ReportPaginator::placeClosing(double footerTop)
{
    ReportPage* page = &m_pages.last();
    page->closing = true;
    if (m_report.closingObjects.isEmpty())
        return;
    const double templateTop = closingTopMm();
    const double height = closingHeightMm();
    // On the first page the closing objects keep their place unless the rows reach it; on later
    // pages they follow the last row.
    double top = m_pages.size() == 1 ? std::max(templateTop, m_y) : m_y;
    // Example: footerTop 267, last row ending at m_y 250, closing objects 30 high: 280 > 267, so
    // they move to a new page.
    if (top + height > footerTop) {
        // Never alone on a page: the last row goes along with them.
        ReportPlacement last;
        // The last band is taken back only when it is a data row on this page; that page then
        // loses its closing mark.
        if (m_hasRows) {
            last = page->bands.takeLast();
            page->closing = false;
        }
        startPage();
        if (last.band)
            place(*last.band, last.row);
        page = &m_pages.last();
        page->closing = true;
        top = m_y;
    }
    page->closingShiftMm = top - templateTop;
}

QList<ReportPage> ReportPaginator::paginate(int rowCount)
{
    m_pages.clear();
    // Footer top in printable coordinates; data rows must end above it.
    const double footerTop = m_report.printableSizeMm().height() - m_report.pageFooter.heightMm;
    const double rowHeight = m_report.dataBand.heightMm;

    startPage();
    for (int row = 0; row < rowCount; ++row) {
        // A band taller than the page still goes somewhere: alone on its page.
        if (m_y + rowHeight > footerTop && m_hasRows)
            startPage();
        place(m_report.dataBand, row);
        m_hasRows = true;
    }
    placeClosing(footerTop);

    if (!m_report.pageFooter.isEmpty()) {
        for (ReportPage& page : m_pages)
            page.bands.append(ReportPlacement{&m_report.pageFooter, footerTop, -1});
    }
    return m_pages;
}
