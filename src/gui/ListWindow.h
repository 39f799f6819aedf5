#pragma once

#include "gui/DataNavigator.h"
#include "gui/GridColumn.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class DataGrid;
class DataSet;
class QMenuBar;

/// A list window: a navigator over a grid bound to one data set, with an optional menu bar.
/// When it is shown it takes the width of the main window less 10 pixels. The editors it opens are
/// its child windows, in front of it and usable while it is modal. While an editor shown beside the
/// list holds input not yet stored, the list neither moves nor closes under it without asking
/// whether to drop that input; closing the list cancels its editors.
class ListWindow : public QDialog
{
    Q_OBJECT
public:
    ListWindow(DataSet& dataSet, const GridColumns& columns, DataNavigator::Buttons buttons, QWidget* mainWindow,
               QWidget* parent = nullptr);
    /// The editors are shared with the rest of the program: they outlive the list.
    ~ListWindow() override;

    DataGrid* grid() const { return m_grid; }
    DataNavigator* navigator() const { return m_navigator; }
    /// Created on first use, above the navigator.
    QMenuBar* menu();

    /// Opens the editor modally in front of the list and returns its result.
    int execEditor(QDialog& editor);
    /// Shows the editor in front of the list without blocking it.
    void showEditor(QDialog& editor);

    void done(int result) override;

    /// The editor shown beside the list whose row is being added or changed, if any.
    QDialog* editorWithInput() const;
    /// Asks "… Verwerfen?" when an editor holds input: Yes cancels it, No brings it to the front.
    /// True when the list may go on (move, change rows or close).
    bool mayLeaveEditor();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adopt(QDialog& editor);

    QWidget* m_mainWindow;
    QList<QPointer<QDialog>> m_editors;
    QMenuBar* m_menu = nullptr;
    DataNavigator* m_navigator;
    DataGrid* m_grid;
    bool m_applicationQuitting = false;
};
