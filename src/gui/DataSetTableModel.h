#pragma once

#include "gui/GridColumn.h"

#include <QAbstractTableModel>

class DataSet;

/// A read-only table over the rows a data set has fetched. It never owns rows: it follows the
/// data set's signals and asks it for values, and fetches further rows when a view scrolls there.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    DataSetTableModel(DataSet& dataSet, GridColumns columns, QObject* parent = nullptr);

    DataSet& dataSet() const { return *m_dataSet; }
    const GridColumns& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    /// Text shown for a field value: dates as day.month.year, numbers in the user's locale.
    static QString displayText(const QVariant& value);

private:
    void findFields();
    void endChange(void (QAbstractItemModel::*end)());
    void onRowChanged(int row);

    DataSet* m_dataSet;
    GridColumns m_columns;
    QList<int> m_fieldIndex; // layout column per grid column, -1 when the field is missing
    // From a change's announcement until every listener has heard it is done, nothing is fetched:
    // listeners (views, the model tester) may ask for more rows, which must come as a change of
    // their own.
    bool m_changing = false;
};
