#pragma once

#include <QString>

/// Captions of the protocol in six language rows of eight slots: the three group captions
/// (visual inspection, measurements, function test) and five column captions. Protocols take
/// their group captions from the German row; the report carries its own column captions.
class CaptionTable
{
public:
    static constexpr int RowCount = 6;
    static constexpr int SlotCount = 8;

    enum class Group { VisualInspection = 0, Measurements = 1, FunctionTest = 2 };

    /// The caption a protocol shows on the first row of a group.
    static QString groupCaption(Group group);
    /// Empty for a row or slot outside the table.
    static QString caption(int row, int slot);
};
