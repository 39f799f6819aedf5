/*
 * Holds the rows of one select in memory. Rows are read from an open cursor in chunks as
 * navigation, locate or counting needs them, and changes go back through the insert, modify and
 * delete statements of its DataSetSql. Each statement is prepared on first use and kept; the
 * select is replaced only at the next open after its condition or order changed. A row is edited
 * in place in m_rows. In Edit state a backup copy supplies the OLD_ parameters and what cancel
 * restores, and moving to another row posts first. Views follow through the reset, row and current
 * signals, and locate uses per-column indexes kept in step with fetched and posted rows.
 */
#include "data/DataSet.h"

#include "data/BlobRef.h"
#include "data/DatabaseError.h"
#include "data/SelectWithCondition.h"
#include "data/SqlStatement.h"
#include "data/SqlValue.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <iterator>
#include <limits>

DataSet::DataSet(Database& db, const QString& name, DataSetSql sql, QObject* parent)
    : QObject(parent)
    , m_db(db)
    , m_name(name)
    , m_sql(std::move(sql))
{ }

DataSet::~DataSet() = default;

// ---- select text and parameters

QString DataSet::effectiveSelect() const
{
    // The ordered-select callback builds the whole statement, and only while an order is set.
    // Otherwise the condition and then the order are worked into the base select.
    if (m_orderedSelect && !m_order.trimmed().isEmpty())
        return m_orderedSelect(m_condition, m_order);
    return selectWithOrder(selectWithCondition(m_sql.select, m_condition), m_order);
}

QStringList DataSet::paramNames() const
{
    // Names come from the statement as it would be prepared now, so a new condition's parameters
    // show here before the next open.
    return NamedSql::parse(effectiveSelect()).paramNames;
}

void DataSet::setSelectCondition(const QString& condition, const QVariantMap& params)
{
    if (condition == m_condition && params == m_conditionParams)
        return;
    // An open cursor still fetches through the old statement; it is replaced at the next open.
    // New values alone keep the prepared statement: they are bound at every open.
    m_selectChanged = m_selectChanged || condition != m_condition;
    m_condition = condition;
    m_conditionParams = params;
}

void DataSet::setSelectOrder(const QString& order)
{
    m_selectChanged = m_selectChanged || order != m_order;
    m_order = order;
}

SqlStatement& DataSet::statement(std::unique_ptr<SqlStatement>& slot, const QString& sql)
{
    // An empty statement means the set offers no such change, and the error names the set. A
    // statement already in the slot is reused and sql is ignored; only open drops the select's
    // slot.
    if (sql.isEmpty())
        throw DatabaseError(QString("%1: Diese Änderung ist nicht vorgesehen.").arg(m_name));
    if (!slot)
        slot = std::make_unique<SqlStatement>(m_db, sql);
    return *slot;
}

// ---- open and close

QString DataSet::insertTable() const
{
    // Captures the table after INSERT INTO, e.g. T_ORT from "INSERT INTO T_ORT (ID, …)". It is
    // empty when the insert is empty or has another form.
    static const QRegularExpression insertInto(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    return insertInto.match(m_sql.insert).captured(1);
}

void DataSet::open()
{
    if (isOpen())
        return;
    // The cached select is dropped only here, when no cursor of this set is open.
    if (m_selectChanged) {
        m_select.reset();
        m_selectChanged = false;
    }
    SqlStatement& select = statement(m_select, effectiveSelect());
    m_layout = select.outputLayout();
    // Each parameter of the select must have a value in the condition's map; a missing one fails
    // the open before any row is read.
    m_cursor = select.openCursor([this](const QString& name) {
        if (!m_conditionParams.contains(name))
            throw DatabaseError(QString("%1: Parameter '%2' hat keinen Wert.").arg(m_name, name));
        return m_conditionParams.value(name);
    });
    // Views learn of the first rows through the reset, not row by row; a failure leaves the set closed.
    std::vector<Row> rows;
    try {
        readRows(rows, m_fetchChunk);
    } catch (...) {
        closeCursor();
        throw;
    }
    emit aboutToReset();
    m_rows = std::move(rows);
    m_state = State::Browse;
    // Starts on the first row, or at -1 with eof set when no row passed the filter.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit reset();
    emit currentChanged(m_current);
}

void DataSet::close()
{
    if (!isOpen())
        return;
    closeCursor();
    emit aboutToReset();
    // Buffered rows, the locate indexes and any unposted edit or insert are all dropped.
    m_rows.clear();
    m_index.clear();
    m_backup = {};
    m_current = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    emit reset();
}

void DataSet::closeCursor()
{
    if (!m_cursor)
        return;
    // Moved out of the member before closing, so the set has no cursor even when close throws.
    auto cursor = std::move(m_cursor);
    cursor->close();
}

void DataSet::requireOpen() const
{
    if (!isOpen())
        throw DatabaseError(QString("%1: Die Datenmenge ist nicht geöffnet.").arg(m_name));
}

void DataSet::requireEditing() const
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatabaseError(QString("%1: Die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus.").arg(m_name));
}

// ---- fetching

void DataSet::readRows(std::vector<Row>& rows, int count)
{
    // count counts accepted rows only; rejected rows are read and dropped. A null m_cursor
    // afterwards is how fetchUpTo and findRow know nothing is left.
    while (m_cursor && int(rows.size()) < count) {
        Row row;
        if (!m_cursor->fetch(row.raw)) {
            m_cursor.reset(); // every row is buffered
            return;
        }
        if (accepts(row))
            rows.push_back(std::move(row));
    }
}

bool DataSet::accepts(const Row& row)
{
    if (!m_filtered || !m_filter)
        return true;
    // The handler reads the candidate through the ordinary field access.
    const QScopedValueRollback judging(m_candidate, &row);
    return m_filter(*this);
}

void DataSet::addFetchedRows(std::vector<Row> rows)
{
    if (rows.empty())
        return;
    // New rows go to the end and are added to every locate index already built, so a fetch never
    // forces a rebuild.
    const int first = int(m_rows.size());
    const int last = first + int(rows.size()) - 1;
    emit rowsAboutToBeAdded(first, last);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    for (int row = first; row <= last; ++row)
        indexNewRow(row);
    emit rowsAdded(first, last);
}

void DataSet::fetchUpTo(int count)
{
    const int before = int(m_rows.size());
    // Rows come in chunks, so views and navigation do not call into the engine per row.
    const int target = std::max(count, before + (count > before ? m_fetchChunk : 0));
    std::vector<Row> rows;
    try {
        readRows(rows, target - before);
    } catch (...) {
        addFetchedRows(std::move(rows)); // the cursor is past them
        throw;
    }
    addFetchedRows(std::move(rows));
}

void DataSet::fetchAll()
{
    // Asks for INT_MAX rows, so readRows runs until the cursor ends.
    fetchUpTo(std::numeric_limits<int>::max());
}

// ---- navigation

void DataSet::setCurrent(int row)
{
    // currentChanged is emitted only on a real change.
    if (row == m_current)
        return;
    m_current = row;
    emit currentChanged(row);
}

void DataSet::checkBrowseMode()
{
    requireOpen();
    // Navigation posts a pending edit or insert first; a refused post throws before the position
    // changes.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void DataSet::first()
{
    checkBrowseMode();
    // Goes to the first buffered row without touching the cursor.
    setCurrent(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void DataSet::next()
{
    checkBrowseMode();
    // On the last buffered row this reads on. At row 99 of 100 it asks for 101 rows, which reads a
    // further chunk. With no next row only eof is set and the current row stays.
    if (m_current + 1 >= int(m_rows.size()))
        fetchUpTo(m_current + 2);
    if (m_current + 1 < int(m_rows.size())) {
        setCurrent(m_current + 1);
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    checkBrowseMode();
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_eof = false;
        m_bof = false;
    } else {
        m_bof = true;
    }
}

void DataSet::last()
{
    checkBrowseMode();
    fetchAll();
    // All rows are read first, so the current row is the true last one, or -1 on an empty set.
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void DataSet::moveTo(int row)
{
    checkBrowseMode();
    // Reads up to the wanted row. A negative row, or a row past the end, leaves the position and
    // flags as they were.
    fetchUpTo(row + 1);
    if (row < 0 || row >= int(m_rows.size()))
        return;
    setCurrent(row);
    m_bof = m_eof = false;
}

bool DataSet::isEmpty()
{
    requireOpen();
    return m_rows.empty();
}

int DataSet::recordCount()
{
    requireOpen();
    // Counting reads the whole cursor.
    fetchAll();
    return int(m_rows.size());
}

// ---- locate

QString DataSet::keyOf(const Row& row, const LocateIndex::Columns& columns) const
{
    // One key per column, joined into the index key.
    QStringList keys;
    for (int column : columns.columns)
        keys << LocateIndex::keyOf(m_layout.field(column), readValue(row, column));
    return LocateIndex::joinKeys(keys);
}

void DataSet::buildIndex(const LocateIndex::Columns& columns)
{
    // An index covers the rows buffered now; indexNewRow and post keep it current afterwards.
    m_index.start(columns);
    for (int row = 0; row < int(m_rows.size()); ++row)
        m_index.addRow(columns, keyOf(m_rows[row], columns), row);
}

void DataSet::indexNewRow(int row)
{
    for (const auto& columns : m_index.indices())
        m_index.addRow(columns, keyOf(m_rows[row], columns), row);
}

int DataSet::findRow(const QStringList& fieldNames, const QVariantList& values, LocateIndex::Match match)
{
    // A pending edit is posted first, so the index sees the stored values.
    checkBrowseMode();
    Q_ASSERT(fieldNames.size() == values.size());
    LocateIndex::Columns columns{{}, match};
    QStringList keys;
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        const int column = m_layout.indexOf(fieldNames[i]);
        if (column < 0)
            throw DatabaseError(QString("%1: Feld '%2' nicht gefunden.").arg(m_name, fieldNames[i]));
        columns.columns.push_back(column);
        keys << LocateIndex::keyOf(m_layout.field(column), values[i]);
    }
    const QString key = LocateIndex::joinKeys(keys);
    // Only the whole set can tell which row holding a key comes last.
    if (match == LocateIndex::Match::Last)
        fetchAll();
    if (!m_index.has(columns))
        buildIndex(columns);
    int row = m_index.find(columns, key);
    // Until the key is found, this asks for one row beyond the buffer, which reads a whole chunk,
    // and looks again. The result is -1 once the cursor is exhausted.
    while (row < 0 && m_cursor) {
        fetchUpTo(int(m_rows.size()) + 1);
        row = m_index.find(columns, key);
    }
    return row;
}

bool DataSet::locate(const QString& fieldName, const QVariant& value)
{
    const int row = findRow({fieldName}, {value});
    if (row < 0)
        return false;
    // Moves without another post, because findRow already did it.
    setCurrent(row);
    m_bof = m_eof = false;
    return true;
}

// ---- field values

QVariant DataSet::readValue(const Row& row, int column) const
{
    const FieldInfo& f = m_layout.field(column);
    if (f.isBlob())
        return readBlob(row, column);
    return sqlvalue::read(f, row.raw.constData());
}

QByteArray DataSet::readBlob(const Row& row, int column) const
{
    // A blob is read from the database once per row and kept unassigned in the row. A null blob
    // reads as an empty array and is not kept.
    if (const auto it = row.blobs.find(column); it != row.blobs.end())
        return it->second.bytes;
    const FieldInfo& f = m_layout.field(column);
    if (sqlvalue::isNull(f, row.raw.constData()))
        return {};
    QByteArray bytes = blobs::read(m_db, sqlvalue::blobId(f, row.raw.constData()));
    row.blobs[column] = BlobCell{bytes, false};
    return bytes;
}

QVariant DataSet::valueAt(int row, int column) const
{
    // Reads buffered raw values for views. Out-of-range rows and blob columns give an invalid
    // value, and no blob is fetched.
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const FieldInfo& f = m_layout.field(column);
    if (f.isBlob())
        return {};
    return sqlvalue::read(f, m_rows[row].raw.constData());
}

Field DataSet::field(const QString& name)
{
    // While a filter judges a candidate the set is still opening, so the open check is skipped.
    if (!m_candidate)
        requireOpen();
    const int column = m_layout.indexOf(name);
    if (column < 0)
        throw DatabaseError(QString("%1: Feld '%2' nicht gefunden.").arg(m_name, name));
    return Field(*this, column);
}

const DataSet::Row* DataSet::rowOfFields() const
{
    // The candidate while filtering, else the current row; null when there is none.
    if (m_candidate)
        return m_candidate;
    return m_current < 0 ? nullptr : &m_rows[m_current];
}

bool DataSet::fieldIsNull(int column) const
{
    const Row* fields = rowOfFields();
    if (!fields)
        return true;
    const Row& row = *fields;
    // An assigned blob is null only if it was assigned null; a blob read and kept was not null
    // when read.
    if (const auto it = row.blobs.find(column); it != row.blobs.end())
        return it->second.assigned ? it->second.bytes.isNull() : false;
    return sqlvalue::isNull(m_layout.field(column), row.raw.constData());
}

QVariant DataSet::fieldValue(int column) const
{
    const Row* row = rowOfFields();
    return row ? readValue(*row, column) : QVariant();
}

void DataSet::setFieldValue(int column, const QVariant& value)
{
    requireEditing();
    Row& row = m_rows[m_current];
    const FieldInfo& f = m_layout.field(column);
    if (f.isBlob()) {
        // A blob keeps its new bytes in the row, marked assigned, and its null indicator (a short
        // at nullOffset) is set or cleared to match.
        const bool isNull = !value.isValid() || value.isNull();
        row.blobs[column] = BlobCell{isNull ? QByteArray() : value.toByteArray(), true};
        if (isNull)
            sqlvalue::setNull(f, row.raw.data());
        else
            std::fill_n(row.raw.data() + f.nullOffset, sizeof(short), '\0');
    } else {
        // Convert into a copy so that a refused value leaves the field as it was.
        QByteArray raw = row.raw;
        sqlvalue::write(f, raw.data(), value);
        row.raw = raw;
    }
    emit rowChanged(m_current);
}

// ---- editing

void DataSet::append()
{
    checkBrowseMode();
    // A new row goes after the last row there is, so every row must be known.
    fetchAll();
    closeCursor();
    Row row;
    // The new row starts with every field null.
    row.raw = QByteArray(int(m_layout.messageLength()), '\0');
    for (int i = 0; i < m_layout.count(); ++i)
        sqlvalue::setNull(m_layout.field(i), row.raw.data());
    // Not indexed before it is posted.
    const int at = int(m_rows.size());
    emit rowsAboutToBeAdded(at, at);
    m_rows.push_back(std::move(row));
    m_state = State::Insert;
    emit rowsAdded(at, at);
    setCurrent(at);
    m_eof = m_bof = false;
}

void DataSet::edit()
{
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // Editing an empty set starts an insert instead.
    if (m_rows.empty()) {
        append();
        return;
    }
    // The backup is the row as read. It supplies the OLD_ parameters and what cancel restores.
    m_backup = m_rows[m_current];
    m_state = State::Edit;
}

QVariant DataSet::paramValue(const QString& name) const
{
    const Row& current = m_rows[m_current];
    int column = m_layout.indexOf(name);
    if (column >= 0)
        return readValue(current, column);
    if (name.startsWith("OLD_")) {
        column = m_layout.indexOf(name.mid(4));
        if (column >= 0) {
            // An insert has no backup, so OLD_ names read the new row.
            const Row& old = m_state == State::Edit ? m_backup : current;
            const FieldInfo& f = m_layout.field(column);
            // An unchanged blob travels by its id.
            if (f.isBlob() && !sqlvalue::isNull(f, old.raw.constData()))
                return QVariant::fromValue(BlobRef{sqlvalue::blobId(f, old.raw.constData())});
            return readValue(old, column);
        }
    }
    // A name that is neither a column nor OLD_ plus a column fails the statement.
    throw DatabaseError(QString("%1: Parameter '%2' gehört zu keinem Feld.").arg(m_name, name));
}

void DataSet::runWrite(SqlStatement& statement)
{
    // An open cursor in this transaction could meet the rows we write; read the rest first.
    fetchAll();
    closeCursor();
    statement.execute([this](const QString& name) {
        const int column = m_layout.indexOf(name);
        // A blob not assigned since it was read is passed by its id, so its bytes are neither read
        // nor sent again; an assigned blob sends its new bytes.
        if (column >= 0 && m_layout.field(column).isBlob()) {
            const Row& row = m_rows[m_current];
            const auto it = row.blobs.find(column);
            if ((it == row.blobs.end() || !it->second.assigned)
                && !sqlvalue::isNull(m_layout.field(column), row.raw.constData()))
                return QVariant::fromValue(BlobRef{sqlvalue::blobId(m_layout.field(column), row.raw.constData())});
        }
        return paramValue(name);
    });
}

void DataSet::rereadCurrentRow()
{
    SqlStatement& refresh = statement(m_refresh, m_sql.refresh);
    auto cursor = refresh.openCursor([this](const QString& name) { return paramValue(name); });
    QByteArray fresh;
    // When no row is found, the buffered row stays as it was.
    if (!cursor->fetch(fresh))
        return;
    cursor->close();
    const RowLayout& from = refresh.outputLayout();
    Row& row = m_rows[m_current];
    // Only columns the select also has are copied, matched by name. Blobs take the fresh id and
    // drop their kept bytes.
    for (int i = 0; i < from.count(); ++i) {
        const FieldInfo& source = from.field(i);
        const int column = m_layout.indexOf(source.name);
        if (column < 0)
            continue;
        const FieldInfo& target = m_layout.field(column);
        if (target.isBlob()) {
            row.blobs.erase(column);
            if (sqlvalue::isNull(source, fresh.constData()))
                sqlvalue::setNull(target, row.raw.data());
            else
                sqlvalue::write(target, row.raw.data(),
                                QVariant::fromValue(BlobRef{sqlvalue::blobId(source, fresh.constData())}));
        } else {
            sqlvalue::write(target, row.raw.data(), sqlvalue::read(source, fresh.constData()));
        }
    }
}

void DataSet::post()
{
    requireEditing();
    // The before-post handler may throw to refuse; the set then stays in its editing state with
    // the row unchanged.
    if (m_beforePost)
        m_beforePost(*this);
    const bool inserting = m_state == State::Insert;
    runWrite(inserting ? statement(m_insert, m_sql.insert) : statement(m_modify, m_sql.modify));
    // Reread after the write, so values the engine filled, such as USER for USRNAME, show in the
    // row.
    if (m_rereadAfterPost && !m_sql.refresh.isEmpty())
        rereadCurrentRow();
    // Blobs just written count as stored, so a later modify passes them by id.
    for (auto& [column, cell] : m_rows[m_current].blobs)
        cell.assigned = false;
    // A new row enters the indexes now. An edited row moves from the keys of its backup to its new
    // keys.
    if (inserting) {
        indexNewRow(m_current);
    } else {
        for (const auto& columns : m_index.indices())
            m_index.changeRow(columns, keyOf(m_backup, columns), keyOf(m_rows[m_current], columns), m_current);
    }
    m_backup = {};
    m_state = State::Browse;
    emit rowChanged(m_current);
    // The after-post handler runs last, already in Browse state, so it may close and reopen the
    // set, as the data modules' handlers do.
    if (m_afterPost)
        m_afterPost(*this);
}

void DataSet::cancel()
{
    if (m_state == State::Insert) {
        // Abandoned before views hear of the removal: a view that moves off the row meanwhile
        // must not post it.
        m_state = State::Browse;
        const int at = m_current;
        emit rowAboutToBeRemoved(at);
        m_rows.erase(m_rows.begin() + at);
        emit rowRemoved(at);
        // Moves to the row that took its place, or to the new last row; -1 when the set is empty.
        setCurrent(m_rows.empty() ? -1 : std::min(at, int(m_rows.size()) - 1));
        m_eof = m_bof = m_rows.empty();
    } else if (m_state == State::Edit) {
        // Restores the row as read, including its blob cells.
        m_rows[m_current] = m_backup;
        m_backup = {};
        m_state = State::Browse;
        emit rowChanged(m_current);
    }
}

void DataSet::remove()
{
    requireOpen();
    // An unposted new row is only discarded; nothing is deleted in the database.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // An edit is reverted first, so the delete finds the row by the key it had as read.
    if (m_state == State::Edit)
        cancel();
    if (m_rows.empty())
        throw DatabaseError(QString("%1: Die Datenmenge ist leer.").arg(m_name));
    const int at = m_current;
    runWrite(statement(m_remove, m_sql.remove));
    emit rowAboutToBeRemoved(at);
    m_rows.erase(m_rows.begin() + at);
    // Row numbers after the removed row shift, so every index is dropped and built again at the
    // next locate.
    m_index.clear();
    emit rowRemoved(at);
    // Reset to -1 so that currentChanged fires even when the following row takes the same number.
    m_current = -1;
    setCurrent(m_rows.empty() ? -1 : std::min(at, int(m_rows.size()) - 1));
    m_eof = m_rows.empty();
}

void DataSet::refresh()
{
    checkBrowseMode();
    // Returns to the same row number after reopening, not to the same record, clamped to the rows
    // there are.
    const int position = m_current;
    close();
    open();
    // At position 0 or none, open has already left the set on its first row.
    if (position <= 0 || m_rows.empty())
        return;
    fetchUpTo(position + 1);
    setCurrent(std::min(position, int(m_rows.size()) - 1));
    m_bof = m_eof = false;
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    // Reopened so the filter judges every row from the start.
    if (isOpen()) {
        close();
        open();
    }
}
