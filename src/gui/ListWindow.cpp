#include "gui/ListWindow.h"

#include "gui/DataGrid.h"
#include "gui/Modal.h"

#include <QMenuBar>
#include <QVBoxLayout>

ListWindow::ListWindow(DataSet& dataSet, const GridColumns& columns, DataNavigator::Buttons buttons,
                       QWidget* mainWindow, QWidget* parent)
    : QDialog(parent)
    , m_mainWindow(mainWindow)
{
    auto* layout = new QVBoxLayout(this);
    m_navigator = new DataNavigator(this);
    m_navigator->bind(dataSet, buttons);
    layout->addWidget(m_navigator);
    m_grid = new DataGrid(this);
    m_grid->setObjectName("Grid");
    m_grid->bind(dataSet, columns);
    layout->addWidget(m_grid);
    resize(900, 500);
}

ListWindow::~ListWindow()
{
    for (QDialog* editor : std::as_const(m_editors))
        if (editor && editor->parentWidget() == this)
            editor->setParent(nullptr, editor->windowFlags());
}

void ListWindow::adopt(QDialog& editor)
{
    if (editor.parentWidget() != this)
        editor.setParent(this, editor.windowFlags() | Qt::Dialog);
    if (!m_editors.contains(&editor))
        m_editors.append(&editor);
}

int ListWindow::execEditor(QDialog& editor)
{
    adopt(editor);
    return Modal::exec(editor);
}

void ListWindow::showEditor(QDialog& editor)
{
    adopt(editor);
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void ListWindow::done(int result)
{
    // An editor left open would go on working on a row after the list is gone.
    for (QDialog* editor : std::as_const(m_editors)) {
        if (!editor || !editor->isVisible())
            continue;
        editor->reject();
        editor->hide(); // also when its cancel was refused
    }
    QDialog::done(result);
}

QMenuBar* ListWindow::menu()
{
    if (!m_menu) {
        m_menu = new QMenuBar(this);
        layout()->setMenuBar(m_menu);
    }
    return m_menu;
}

void ListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mainWindow)
        resize(std::max(m_mainWindow->width() - 10, 300), height());
}
