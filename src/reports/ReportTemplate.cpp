/*
 * Works out the page geometry: the paper, either custom or standard, then its size turned for
 * landscape, and from that the printable size left inside the margins, which pagination uses to
 * find the footer's top.
 */
#include "reports/ReportTemplate.h"

QPageSize ReportTemplate::paper() const
{
    if (customPaperMm.isValid())
        return QPageSize(customPaperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize(pageSize);
}

QSizeF ReportTemplate::paperSizeMm() const
{
    QSizeF paper = this->paper().size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        paper.transpose();
    return paper;
}

QSizeF ReportTemplate::printableSizeMm() const
{
    const QSizeF paper = paperSizeMm();
    return {paper.width() - marginsMm.left() - marginsMm.right(),
            paper.height() - marginsMm.top() - marginsMm.bottom()};
}
