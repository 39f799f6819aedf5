#pragma once

#include "gui/GridColumn.h"

#include <QTableView>

#include <functional>

class DataSet;
class DataSetTableModel;

/// A grid bound to a data set: its current row follows the data set's current row and moves the
/// data set when the user picks another row.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void bind(DataSet& dataSet, const GridColumns& columns);
    DataSetTableModel* tableModel() const { return m_model; }
    DataSet* dataSet() const;
    /// Asked before the user's choice of another row moves the data set; false keeps the row.
    void setRowChangeGuard(std::function<bool()> guard) { m_rowChangeGuard = std::move(guard); }

    /// Line height of the font the columns' pixel widths were chosen for.
    static constexpr int DesignFontHeight = 13;

signals:
    /// A double-click on a row, after the data set moved there (not when it stayed), or Enter on
    /// the current row (while something listens: otherwise Enter goes to the window).
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showDataSetRow(int row);
    void onViewRowChanged(const QModelIndex& current);

    DataSetTableModel* m_model = nullptr;
    std::function<bool()> m_rowChangeGuard;
    bool m_following = false; // set while the grid follows the data set, so it does not move it back
};
