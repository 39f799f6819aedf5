#include "gui/DataSetTableModel.h"

#include "data/DataSet.h"
#include "data/FieldText.h"

#include <QLocale>

DataSetTableModel::DataSetTableModel(DataSet& dataSet, GridColumns columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(&dataSet)
    , m_columns(std::move(columns))
{
    connect(m_dataSet, &DataSet::reset, this, &DataSetTableModel::resetFromDataSet);
    connect(m_dataSet, &DataSet::rowsAdded, this, &DataSetTableModel::onRowsAdded);
    connect(m_dataSet, &DataSet::rowRemoved, this, &DataSetTableModel::onRowRemoved);
    connect(m_dataSet, &DataSet::rowChanged, this, &DataSetTableModel::onRowChanged);
    resetFromDataSet();
}

void DataSetTableModel::resetFromDataSet()
{
    beginResetModel();
    m_fieldIndex.clear();
    for (const GridColumn& column : m_columns)
        m_fieldIndex << (column.field.isEmpty() || !m_dataSet->isOpen() ? -1 : m_dataSet->layout().indexOf(column.field));
    m_rowCount = m_dataSet->isOpen() ? m_dataSet->fetchedCount() : 0;
    // Listeners of the reset may ask for more rows; those come once the reset is announced.
    m_announcingReset = true;
    endResetModel();
    m_announcingReset = false;
}

void DataSetTableModel::onRowsAdded(int first, int last)
{
    // Opening fetches the first rows before it announces the reset; such rows arrive with the reset.
    if (first != m_rowCount || m_fieldIndex.size() != m_columns.size()) {
        resetFromDataSet();
        return;
    }
    beginInsertRows({}, first, last);
    m_rowCount = last + 1;
    endInsertRows();
}

void DataSetTableModel::onRowRemoved(int row)
{
    if (row < 0 || row >= m_rowCount) {
        resetFromDataSet();
        return;
    }
    // The data set has dropped the row already; until the removal is announced, rows after it
    // are read one position up so listeners still see the rows as they were.
    m_removedRow = row;
    beginRemoveRows({}, row, row);
    --m_rowCount;
    m_removedRow = -1;
    endRemoveRows();
}

void DataSetTableModel::onRowChanged(int row)
{
    if (row >= 0 && row < m_rowCount && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DataSetTableModel::displayText(const QVariant& value)
{
    return fieldText(value, QLocale());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_fieldIndex.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int fieldIndex = m_fieldIndex[index.column()];
    if (fieldIndex < 0)
        return {};
    int row = index.row();
    if (m_removedRow >= 0 && row >= m_removedRow) {
        if (row == m_removedRow)
            return {};
        --row;
    }
    const QVariant value = m_dataSet->valueAt(row, fieldIndex);
    return role == Qt::DisplayRole ? QVariant(displayText(value)) : value;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    return {};
}

bool DataSetTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_announcingReset && m_dataSet->isOpen() && m_dataSet->canFetchMore();
}

void DataSetTableModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_dataSet->fetchMore();
}
