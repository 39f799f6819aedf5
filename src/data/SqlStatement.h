#pragma once

#include "data/NamedSql.h"
#include "data/RowLayout.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantHash>

#include <cstdint>
#include <functional>
#include <memory>

class Database;
namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

/// The value of a named parameter, asked for at execution.
using ParamSource = std::function<QVariant(const QString& name)>;
/// For statements without parameters.
inline const ParamSource noParams = [](const QString&) { return QVariant(); };
/// Parameters from a table of values by name; a name the table lacks is bound as NULL.
inline ParamSource namedParams(QVariantHash values)
{
    return [values = std::move(values)](const QString& name) { return values.value(name); };
}

class SqlCursor;

/// A statement with named parameters, prepared on first use in the current connection and
/// prepared again after a reconnect.
class SqlStatement
{
public:
    SqlStatement(Database& db, const QString& sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    const QString& sql() const { return m_sql; }
    const QStringList& paramNames() const { return m_named.paramNames; }
    const RowLayout& outputLayout();

    /// Runs a statement that returns no rows.
    void execute(const ParamSource& params);
    /// Runs a statement that returns one row (a block that suspends once), decoded. Like any
    /// statement, a block that fails leaves nothing of what it wrote.
    QVariantList executeReturning(const ParamSource& params);
    std::unique_ptr<SqlCursor> openCursor(const ParamSource& params);
    /// Every row of a select that returns few, decoded (blobs as their ids, a null blob as null).
    QList<QVariantList> selectRows(const ParamSource& params);

private:
    void prepare();
    QByteArray bindParams(const ParamSource& params);
    QVariantList decodeRow(const QByteArray& message) const;

    Database& m_db;
    QString m_sql;
    NamedSql m_named;
    Firebird::IStatement* m_statement = nullptr;
    Firebird::IMessageMetadata* m_inputMeta = nullptr;
    Firebird::IMessageMetadata* m_outputMeta = nullptr;
    RowLayout m_input;
    RowLayout m_output;
    std::uint64_t m_generation = 0;
};

/// Rows of an open select, fetched one at a time as raw message buffers.
class SqlCursor
{
public:
    SqlCursor(Firebird::IResultSet* resultSet, const RowLayout& layout);
    ~SqlCursor();
    SqlCursor(const SqlCursor&) = delete;
    SqlCursor& operator=(const SqlCursor&) = delete;

    /// False at the end.
    bool fetch(QByteArray& row);
    void close();

private:
    Firebird::IResultSet* m_resultSet;
    const RowLayout& m_layout;
};

/// Blob reading and writing in the connection's transaction.
namespace blobs {
QByteArray read(Database& db, const QByteArray& blobId);
QByteArray write(Database& db, const QByteArray& bytes);
}
