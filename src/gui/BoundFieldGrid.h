#pragma once

#include <QString>

class FieldBinder;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

/// Lays out an editor: captioned fields row by row in a grid of four columns (caption, field,
/// caption, field), the fields bound to the binder's data set, and the button row below.
class BoundFieldGrid
{
public:
    BoundFieldGrid(QWidget* owner, QGridLayout* grid, FieldBinder& binder);

    /// A line edit named "Edit" + field; column 0 spans the row, column 2 shares it.
    QLineEdit* addField(const QString& caption, const QString& field, int maxLength, int column = 0, int span = 3);
    void addWidget(const QString& caption, QWidget* widget, int column = 0, int span = 3);
    /// A text of its own in the current row (a unit right of its field).
    void addLabel(const QString& text, int column);
    void nextRow() { ++m_row; }
    int row() const { return m_row; }

    /// A push button with its object name.
    static QPushButton* button(QWidget* owner, const QString& text, const char* objectName);
    /// The row of an editor's buttons, right-aligned, added below the fields.
    void addButtons(QPushButton* ok, QPushButton* cancel);

private:
    QWidget* m_owner;
    QGridLayout* m_grid;
    FieldBinder& m_binder;
    int m_row = 0;
};
