#pragma once

#include <QHash>
#include <QString>

#include <memory>

class Database;
class SqlStatement;

/// Hands out keys for new rows. The tables that several workplaces fill (tablesequences) take
/// them from the engine's sequence of the table, so two connections never hand out the same key.
/// The others take the highest key the engine holds for a column plus 1, asked for once per
/// connection (a descending index answers it); later keys of that column rise from the last one
/// handed out. Keys never fall back within a connection, so rows deleted in the running
/// transaction (the protocol's working rows) are never followed by new rows under their keys,
/// whose dead versions the engine would have to step over.
class KeySequence
{
public:
    explicit KeySequence(Database& db);
    ~KeySequence();

    int next(const QString& table, const QString& column);
    /// Creates the sequences the database lacks, once per connection; statements that take keys
    /// from them in the engine call it before they run. False when the account may not create
    /// them: keys are then the highest key plus 1, as older versions took them.
    bool ensureSequences();
    /// The next key of every column asks the engine again: rows another connection committed
    /// meanwhile are seen (after taking the import lock).
    void forget();

private:
    struct Column;
    Column& column(const QString& table, const QString& name);
    void startConnection();
    int fromSequence(const QString& table);

    struct Column
    {
        std::unique_ptr<SqlStatement> highest;
        int last = 0;
        bool known = false;
    };

    Database& m_db;
    quint64 m_generation = 0;
    QHash<QString, std::shared_ptr<Column>> m_columns;
    QHash<QString, std::shared_ptr<SqlStatement>> m_takeKey;
    bool m_sequencesChecked = false;
    bool m_sequencesInUse = false;
};
