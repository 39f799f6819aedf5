#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

/// The label stock labels are printed on.
enum class LabelLayout {
    /// The common office sheet: A4 with 3 × 8 labels of 70 × 37 mm, no gaps.
    A4Sheet,
    /// One 62 × 29 mm label per page, for label printers.
    Roll,
};

/// Where the labels of a layout sit on its paper, in millimetres.
struct LabelGeometry
{
    QSizeF paperMm;
    QSizeF labelMm;
    int columns = 1;
    int rows = 1;
    /// The top left corner of the first label.
    QPointF originMm;

    int labelsPerPage() const { return columns * rows; }
    /// Top left corner of the label at index (0-based, row by row) on its page.
    QPointF labelCornerMm(int index) const;
};

LabelGeometry labelGeometry(LabelLayout layout);
/// The layout's name on the command line and in the settings: "a4", "rolle".
QString labelLayoutName(LabelLayout layout);
std::optional<LabelLayout> labelLayoutNamed(const QString& name);
