#pragma once

#include "reports/ReportPage.h"

struct ReportTemplate;

/// Distributes the bands of a template over pages for a number of data rows. Counting pages
/// first lets every page print the total page count.
class ReportPaginator
{
public:
    explicit ReportPaginator(const ReportTemplate& report);

    QList<ReportPage> paginate(int rowCount);

private:
    void startPage();
    void place(const ReportBand& band, int row = -1);
    double closingTopMm() const;
    double closingHeightMm() const;
    /// Puts the closing objects under the last row, on the last page or, with the last row, on a
    /// new one when they do not fit above the footer.
    void placeClosing(double footerTop);

    const ReportTemplate& m_report;
    QList<ReportPage> m_pages;
    double m_y = 0;
    bool m_hasRows = false;
};
