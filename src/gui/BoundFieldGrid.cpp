/*
 * Builds editor rows into a QGridLayout at the current row m_row, which only nextRow advances.
 * Every widget is created with m_owner as its parent. addField makes a named line edit, places it
 * through addWidget and binds it to the field through the FieldBinder.
 */
#include "gui/BoundFieldGrid.h"

#include "gui/FieldBinder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

BoundFieldGrid::BoundFieldGrid(QWidget* owner, QGridLayout* grid, FieldBinder& binder)
    : m_owner(owner)
    , m_grid(grid)
    , m_binder(binder)
{ }

void BoundFieldGrid::addWidget(const QString& caption, QWidget* widget, int column, int span)
{
    auto* label = new QLabel(caption, m_owner);
    label->setBuddy(widget);
    m_grid->addWidget(label, m_row, column);
    // The caption goes in column and the widget from column+1 across span columns; the defaults
    // (0, 3) fill columns 1 to 3.
    m_grid->addWidget(widget, m_row, column + 1, 1, span);
}

void BoundFieldGrid::addLabel(const QString& text, int column)
{
    m_grid->addWidget(new QLabel(text, m_owner), m_row, column);
}

QLineEdit* BoundFieldGrid::addField(const QString& caption, const QString& field, int maxLength, int column, int span)
{
    auto* edit = new QLineEdit(m_owner);
    edit->setObjectName("Edit" + field);
    edit->setMaxLength(maxLength);
    addWidget(caption, edit, column, span);
    m_binder.bind(edit, field);
    return edit;
}

QPushButton* BoundFieldGrid::button(QWidget* owner, const QString& text, const char* objectName)
{
    auto* button = new QPushButton(text, owner);
    button->setObjectName(objectName);
    return button;
}

void BoundFieldGrid::addButtons(QPushButton* ok, QPushButton* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The button row spans as many columns as the grid has at the moment of this call, placed in
    // the current row.
    m_grid->addLayout(buttons, m_row, 0, 1, m_grid->columnCount());
}
