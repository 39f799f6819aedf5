#pragma once

#include "gui/DataNavigator.h"
#include "gui/GridColumn.h"

#include <QDialog>

class DataGrid;
class DataSet;
class QMenuBar;

/// A list window: a navigator over a grid bound to one data set, with an optional menu bar.
/// When it is shown it takes the width of the main window less 10 pixels.
class ListWindow : public QDialog
{
    Q_OBJECT
public:
    ListWindow(DataSet& dataSet, const GridColumns& columns, DataNavigator::Buttons buttons, QWidget* mainWindow,
               QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    DataNavigator* navigator() const { return m_navigator; }
    /// Created on first use, above the navigator.
    QMenuBar* menu();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_mainWindow;
    QMenuBar* m_menu = nullptr;
    DataNavigator* m_navigator;
    DataGrid* m_grid;
};
