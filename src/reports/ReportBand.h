#pragma once

#include "reports/ReportObject.h"

#include <QList>

/// A horizontal strip of a report page with its objects, positioned relative to the strip.
struct ReportBand
{
    double heightMm = 0;
    QList<ReportObject> objects;

    bool isEmpty() const { return heightMm <= 0 && objects.isEmpty(); }
};
