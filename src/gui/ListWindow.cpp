#include "gui/ListWindow.h"

#include "gui/DataGrid.h"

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
