#pragma once

#include <QString>
#include <QVariant>

struct FieldInfo;
class QLineEdit;
class QWidget;

/// What a line edit may take for a column, and what a typed text means for it.
namespace fieldinput {
/// Lets the edit take only what the column can hold: whole numbers in its range for integer
/// columns, numbers with a decimal point or comma (no group separators) for decimal ones, shown
/// with the locale's separator. A separator typed into a whole number stays and is refused when
/// stored. Text columns keep taking any text.
void fitToField(QLineEdit* edit, const FieldInfo& field);
/// The value a complete text stands for: a number for numeric columns, else the text itself.
/// Invalid while the text is not complete (a lone sign or separator).
QVariant valueOf(const QLineEdit* edit, const FieldInfo& field);
/// The caption of the label that names the widget, without its colon; empty when there is none.
QString captionOf(const QWidget* widget);
}
