#pragma once

#include "data/DataSetSql.h"
#include "data/Field.h"
#include "data/LocateIndex.h"
#include "data/RowLayout.h"

#include <QObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class Database;
class SqlCursor;
class SqlStatement;

/// A buffered, navigable set of rows defined by a select statement, with the statements that
/// write a posted row back. Rows are fetched from the engine as navigation needs them; blobs are
/// read on first access of their field.
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using FilterHandler = std::function<bool(DataSet&)>;
    using AfterPostHandler = std::function<void(DataSet&)>;
    /// Checks the row about to be posted; throws to refuse the post, which leaves the row as it is.
    using BeforePostHandler = std::function<void(DataSet&)>;
    /// The select for a condition and an order (an ORDER BY list) given to the data set.
    using OrderedSelect = std::function<QString(const QString& condition, const QString& order)>;

    DataSet(Database& db, const QString& name, DataSetSql sql, QObject* parent = nullptr);
    ~DataSet() override;

    const QString& name() const { return m_name; }
    Database& database() const { return m_db; }
    /// The table the insert statement writes to.
    QString insertTable() const;
    void setRereadAfterPost(bool on) { m_rereadAfterPost = on; }
    /// Rows fetched from the engine at a time.
    void setFetchChunk(int rows) { m_fetchChunk = rows; }

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    void first();
    void next();
    void prior();
    void last();
    /// True after next() found no further row, or on an empty set.
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty();
    /// Fetches every row.
    int recordCount();
    /// Current row, 0-based; -1 on an empty set.
    int recNo() const { return m_current; }
    /// Makes a fetched row current (used by views); posts a pending change first.
    void moveTo(int row);
    int fetchedCount() const { return int(m_rows.size()); }
    bool canFetchMore() const { return m_cursor != nullptr; }
    void fetchMore() { fetchUpTo(int(m_rows.size()) + m_fetchChunk); }

    /// Moves to the first row whose field equals value exactly; stays put and returns false when
    /// no row has it.
    bool locate(const QString& fieldName, const QVariant& value);
    /// Number of the first (or last) row whose fields equal the values exactly, fetching as far as
    /// that needs; -1 when no row has them. The current row stays.
    int findRow(const QStringList& fieldNames, const QVariantList& values,
                LocateIndex::Match match = LocateIndex::Match::First);

    void append();
    /// On an empty set this starts a new row instead.
    void edit();
    void post();
    void cancel();
    void remove();
    /// Runs the select again and returns to the same row number where it still exists.
    void refresh();

    Field field(const QString& name);
    bool hasField(const QString& name) const { return m_layout.indexOf(name) >= 0; }
    const RowLayout& layout() const { return m_layout; }
    /// Value of a fetched row for views; blobs are not read here.
    QVariant valueAt(int row, int column) const;

    void setFilterHandler(FilterHandler handler) { m_filter = std::move(handler); }
    /// Switching on an open data set runs the select again and goes to the first row.
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    void setAfterPost(AfterPostHandler handler) { m_afterPost = std::move(handler); }
    void setBeforePost(BeforePostHandler handler) { m_beforePost = std::move(handler); }

    /// Names of the parameters the select currently holds.
    QStringList paramNames() const;
    /// Adds a condition with named parameters to the select (a filter dialog's WHERE clause);
    /// takes effect at the next open.
    void setSelectCondition(const QString& condition, const QVariantMap& params);
    void clearSelectCondition() { setSelectCondition({}, {}); }
    /// Orders the select by order (an ORDER BY list) in place of its own order, so the engine
    /// sorts; empty: the select's own order. Takes effect at the next open.
    void setSelectOrder(const QString& order);
    const QString& selectOrder() const { return m_order; }
    /// Builds the select whenever an order is set, in place of the select with its ORDER BY
    /// replaced: for a select whose rows are too wide to be sorted whole.
    void setOrderedSelect(OrderedSelect build) { m_orderedSelect = std::move(build); }
    const QString& selectCondition() const { return m_condition; }
    const QVariantMap& selectConditionParams() const { return m_conditionParams; }

signals:
    // Every change of the rows is announced before and after it, as item views expect: between
    // the two signals the data set still shows the rows as they were.

    /// The whole buffer is about to change (open, close, refresh).
    void aboutToReset();
    void reset();
    /// Rows first..last are about to be added at the end of the buffer (fetched or appended).
    void rowsAboutToBeAdded(int first, int last);
    void rowsAdded(int first, int last);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);

private:
    friend class Field;
    struct BlobCell
    {
        QByteArray bytes;
        bool assigned = false;
    };
    struct Row
    {
        QByteArray raw;
        mutable std::unordered_map<int, BlobCell> blobs; // read on first access, or assigned
    };

    QString effectiveSelect() const;
    void requireOpen() const;
    void requireEditing() const;
    void checkBrowseMode();
    void setCurrent(int row);
    /// Reads up to count further rows the filter accepts; rows read before a failure stay in rows.
    void readRows(std::vector<Row>& rows, int count);
    bool accepts(const Row& row);
    void addFetchedRows(std::vector<Row> rows);
    void fetchUpTo(int count);
    void fetchAll();
    void closeCursor();
    void buildIndex(const LocateIndex::Columns& columns);
    void indexNewRow(int row);
    QString keyOf(const Row& row, const LocateIndex::Columns& columns) const;

    QVariant readValue(const Row& row, int column) const;
    QByteArray readBlob(const Row& row, int column) const;
    const Row* rowOfFields() const;
    bool fieldIsNull(int column) const;
    QVariant fieldValue(int column) const;
    void setFieldValue(int column, const QVariant& value);
    QVariant paramValue(const QString& name) const;
    void runWrite(SqlStatement& statement);
    void rereadCurrentRow();
    SqlStatement& statement(std::unique_ptr<SqlStatement>& slot, const QString& sql);

    Database& m_db;
    QString m_name;
    DataSetSql m_sql;
    std::unique_ptr<SqlStatement> m_select;
    std::unique_ptr<SqlStatement> m_insert;
    std::unique_ptr<SqlStatement> m_modify;
    std::unique_ptr<SqlStatement> m_remove;
    std::unique_ptr<SqlStatement> m_refresh;
    std::unique_ptr<SqlCursor> m_cursor;

    RowLayout m_layout;
    std::vector<Row> m_rows;
    Row m_backup; // the row as read, while it is edited
    LocateIndex m_index;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    int m_fetchChunk = 1000;
    bool m_rereadAfterPost = false;
    bool m_filtered = false;
    const Row* m_candidate = nullptr; // the fetched row the filter handler is judging
    FilterHandler m_filter;
    AfterPostHandler m_afterPost;
    BeforePostHandler m_beforePost;
    OrderedSelect m_orderedSelect;
    QString m_condition;
    QString m_order;
    QVariantMap m_conditionParams;
    bool m_selectChanged = false;
};
