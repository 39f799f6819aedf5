#include "reports/ReportTemplate.h"

QSizeF ReportTemplate::paperSizeMm() const
{
    QSizeF paper = QPageSize(pageSize).size(QPageSize::Millimeter);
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
