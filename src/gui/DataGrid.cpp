#include "gui/DataGrid.h"

#include "data/DataSet.h"
#include "gui/DataSetTableModel.h"
#include "gui/ErrorDisplay.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QTimer>

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && dataSet() && dataSet()->recNo() == index.row())
            emit rowActivated(index.row());
    });
}

DataSet* DataGrid::dataSet() const
{
    return m_model ? &m_model->dataSet() : nullptr;
}

void DataGrid::bind(DataSet& dataSet, const GridColumns& columns)
{
    delete m_model;
    m_model = new DataSetTableModel(dataSet, columns, this);
    setModel(m_model);
    // The widths were chosen for a smaller font: scale them to ours, and never cut a header.
    const double scale = std::max(1.0, fontMetrics().height() / double(DesignFontHeight));
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, std::max(int(columns[i].width * scale), horizontalHeader()->sectionSizeHint(i)));
    connect(&dataSet, &DataSet::currentChanged, this, &DataGrid::showDataSetRow);
    // After a reset or removal the view has no current row of its own; show the data set's.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showDataSetRow(this->dataSet()->recNo()); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { showDataSetRow(this->dataSet()->recNo()); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { showDataSetRow(this->dataSet()->recNo()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::onViewRowChanged);
    showDataSetRow(dataSet.isOpen() ? dataSet.recNo() : -1);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // Where a double-click opens the row, Enter does the same; passed on, it would press the
    // window's default button instead. A grid that opens nothing leaves Enter to its window.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool opensRows = isSignalConnected(QMetaMethod::fromSignal(&DataGrid::rowActivated));
    if (enter && opensRows && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && currentIndex().isValid()) {
        event->accept();
        emit rowActivated(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::showDataSetRow(int row)
{
    if (!m_model || row >= m_model->rowCount())
        return;
    m_following = true;
    const int column = std::max(currentIndex().column(), 0);
    if (row < 0)
        selectionModel()->clearCurrentIndex();
    else
        selectionModel()->setCurrentIndex(m_model->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
}

void DataGrid::onViewRowChanged(const QModelIndex& current)
{
    if (m_following || !current.isValid())
        return;
    DataSet* ds = dataSet();
    if (!ds->isOpen() || current.row() == ds->recNo())
        return;
    // The guard may remove rows (a new row it drops): the chosen one is followed by its index.
    const QPersistentModelIndex chosen(current);
    const auto moved = [&] {
        if (m_rowChangeGuard && !m_rowChangeGuard())
            return false;
        // Moving posts a pending row; when the post is refused the data set stays.
        return chosen.isValid() && runShowingErrors(this, [&] { ds->moveTo(chosen.row()); });
    };
    if (!moved())
        QTimer::singleShot(0, this, [this] { showDataSetRow(dataSet()->recNo()); });
}
