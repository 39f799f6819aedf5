/*
 * Presents a DataSet's fetched rows as a Qt table whose columns come from a GridColumns list.
 * m_fieldIndex maps each grid column to a layout index, and it is rebuilt on every reset; data
 * reads values through that map. Each about-to/done signal pair from the data set becomes a
 * begin/end call on the model. m_changing spans each pair, so canFetchMore reports nothing while a
 * change is under way. A row change becomes dataChanged over the whole row.
 */
#include "gui/DataSetTableModel.h"

#include "data/DataSet.h"
#include "data/FieldText.h"

#include <QLocale>
#include <QScopeGuard>

DataSetTableModel::DataSetTableModel(DataSet& dataSet, GridColumns columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(&dataSet)
    , m_columns(std::move(columns))
{
    // The data set announces each change before it makes it, so views see the rows as they were
    // until the change is done.
    connect(m_dataSet, &DataSet::aboutToReset, this, [this] {
        m_changing = true;
        beginResetModel();
    });
    connect(m_dataSet, &DataSet::reset, this, [this] {
        // The map is rebuilt before endResetModel, so views that read data after the reset see the
        // new columns.
        findFields(); // an open may bring another layout
        endChange(&DataSetTableModel::endResetModel);
    });
    connect(m_dataSet, &DataSet::rowsAboutToBeAdded, this, [this](int first, int last) {
        m_changing = true;
        beginInsertRows({}, first, last);
    });
    connect(m_dataSet, &DataSet::rowsAdded, this, [this] { endChange(&DataSetTableModel::endInsertRows); });
    connect(m_dataSet, &DataSet::rowAboutToBeRemoved, this, [this](int row) {
        m_changing = true;
        beginRemoveRows({}, row, row);
    });
    connect(m_dataSet, &DataSet::rowRemoved, this, [this] { endChange(&DataSetTableModel::endRemoveRows); });
    connect(m_dataSet, &DataSet::rowChanged, this, &DataSetTableModel::onRowChanged);
    findFields();
}

void DataSetTableModel::findFields()
{
    m_fieldIndex.clear();
    for (const GridColumn& column : m_columns)
        m_fieldIndex << (column.field.isEmpty() || !m_dataSet->isOpen() ? -1
                                                                        : m_dataSet->layout().indexOf(column.field));
}

void DataSetTableModel::endChange(void (QAbstractItemModel::*end)())
{
    // The scope guard clears m_changing even if the end call throws, and only after the listeners
    // it notifies have returned.
    const auto done = qScopeGuard([this] { m_changing = false; });
    (this->*end)();
}

void DataSetTableModel::onRowChanged(int row)
{
    // A row beyond the fetched count, or a grid with no columns, emits nothing.
    if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_dataSet->fetchedCount();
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
    if (!index.isValid() || index.column() >= m_fieldIndex.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int fieldIndex = m_fieldIndex[index.column()];
    if (fieldIndex < 0)
        return {};
    const QVariant value = m_dataSet->valueAt(index.row(), fieldIndex);
    // The display role gets formatted text, and the edit role gets the raw field value.
    return role == Qt::DisplayRole ? QVariant(displayText(value)) : value;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    return {};
}

bool DataSetTableModel::canFetchMore(const QModelIndex& parent) const
{
    // Refused during a change, so a view reacting to it cannot start an insert nested inside it.
    return !parent.isValid() && !m_changing && m_dataSet->isOpen() && m_dataSet->canFetchMore();
}

void DataSetTableModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_dataSet->fetchMore();
}
