#pragma once

#include <QList>
#include <QString>

/// One column of a grid bound to a data set: its header, the field it shows (empty for a column
/// without a field) and its width in pixels.
struct GridColumn
{
    QString header;
    QString field;
    int width = 64;
};

using GridColumns = QList<GridColumn>;
