/*
 * Gives the paper and label grid of each label layout and maps layouts to and from their names.
 */
#include "reports/LabelLayout.h"

QPointF LabelGeometry::labelCornerMm(int index) const
{
    // Labels are placed row by row. On the A4 sheet, index 25 is label 1 of its page of 24, in
    // column 1 of row 0, so its corner is (0 + 70, 0.5 + 0) = (70, 0.5) mm.
    const int onPage = index % labelsPerPage();
    return originMm + QPointF(onPage % columns * labelMm.width(), onPage / columns * labelMm.height());
}

LabelGeometry labelGeometry(LabelLayout layout)
{
    switch (layout) {
    case LabelLayout::Roll:
        return {{62, 29}, {62, 29}, 1, 1, {0, 0}};
    case LabelLayout::A4Sheet:
        break;
    }
    // Eight rows of 37 mm leave half a millimetre above and below.
    return {{210, 297}, {70, 37}, 3, 8, {0, 0.5}};
}

QString labelLayoutName(LabelLayout layout)
{
    return layout == LabelLayout::Roll ? QStringLiteral("rolle") : QStringLiteral("a4");
}

std::optional<LabelLayout> labelLayoutNamed(const QString& name)
{
    // Matching against each layout's name keeps both directions in agreement. Any other name,
    // including other casings, yields no layout.
    for (LabelLayout layout : {LabelLayout::A4Sheet, LabelLayout::Roll})
        if (labelLayoutName(layout) == name)
            return layout;
    return std::nullopt;
}
