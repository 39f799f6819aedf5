#include "reports/ReportPaginator.h"

#include "reports/ReportTemplate.h"

#include <algorithm>
#include <limits>

ReportPaginator::ReportPaginator(const ReportTemplate& report)
    : m_report(report)
{
}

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
    if (first && !m_report.titleBand.isEmpty())
        place(m_report.titleBand);
    else
        m_y = std::max(m_y, m_report.continuationTopMm);
}

double ReportPaginator::closingTopMm() const
{
    double top = std::numeric_limits<double>::max();
    for (const ReportObject& object : m_report.closingObjects)
        top = std::min(top, object.geometry.top());
    return top;
}

QList<ReportPage> ReportPaginator::paginate(int rowCount)
{
    m_pages.clear();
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
    if (!m_report.closingObjects.isEmpty() && m_y > closingTopMm())
        startPage();
    m_pages.last().closing = true;

    if (!m_report.pageFooter.isEmpty()) {
        for (ReportPage& page : m_pages)
            page.bands.append(ReportPlacement{&m_report.pageFooter, footerTop, -1});
    }
    return m_pages;
}
