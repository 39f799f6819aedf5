#pragma once

#include "reports/ReportBand.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

/// The declarative description of one report: page, fixed objects and bands, all in millimetres.
/// Bands flow from the top of the printable area: the page header on every page, the title band
/// once on the first page, then one data band per row of the data set, breaking to a new page
/// where a row would reach the page footer, which sits at the foot of every page.
struct ReportTemplate
{
    /// Document title of an exported file.
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    /// When valid, the paper is this size (a label roll) instead of pageSize, in portrait.
    QSizeF customPaperMm;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    /// Printed on every page at fixed positions relative to the printable area.
    QList<ReportObject> pageObjects;
    /// Printed once, on the page of the last data row: on the first page at their positions
    /// relative to the printable area, moved down under the last row when the rows reach them;
    /// on later pages right under the last row. When they do not fit above the page footer, the
    /// last row goes with them to a new page, so they never stand on a page of their own.
    QList<ReportObject> closingObjects;
    /// Where bands start on pages without the title band, below fixed page objects at the top.
    double continuationTopMm = 0;

    ReportBand pageHeader;
    ReportBand titleBand;
    ReportBand dataBand;
    ReportBand pageFooter;

    /// The paper, custom or standard, before orientation.
    QPageSize paper() const;
    /// Paper size in its orientation.
    QSizeF paperSizeMm() const;
    QSizeF printableSizeMm() const;
};
