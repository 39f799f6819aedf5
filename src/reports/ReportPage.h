#pragma once

#include <QList>

struct ReportBand;

/// One band placed on a page. Bands other than the data band show the first row.
struct ReportPlacement
{
    const ReportBand* band = nullptr;
    double topMm = 0; // from the top of the printable area
    int row = -1;     // data row shown; -1: the first row
};

/// The bands of one page, in print order.
struct ReportPage
{
    QList<ReportPlacement> bands;
    /// The page that carries the template's closing objects.
    bool closing = false;
    /// How far the closing objects move down from their template position to stand under the
    /// last row (negative: up).
    double closingShiftMm = 0;
};
