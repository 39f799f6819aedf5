#pragma once

#include "data/TestKey.h"
#include "protocol/ProtocolRow.h"

#include <QString>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;
class SqlStatement;

/// Everything a protocol of one stored test prints: its header and its rows, in memory.
struct ProtocolSheet
{
    TestKey test;
    /// The test, its device, customer, device type, class, norm, interval, location, inspector and
    /// the contractor, under the column names of their tables; the inspector's name is NACHNAME1,
    /// the location's place ORT1. Pictures hold their bytes. HEADING is the protocol's heading
    /// naming the standard the test was made after; SEAL the test's seal (hex), empty when it has
    /// none, and SEALTEXT its short form for the footer ("Prüfsiegel: " and 16 digits).
    QVariantHash header;
    std::vector<ProtocolRow> rows;
};

/// A sheet, or the German sentence saying why the test has none.
struct LoadedProtocolSheet
{
    std::optional<ProtocolSheet> sheet;
    QString refusal;
};

/// Asks for an order number; empty for none.
using OrderNumberPrompt = std::function<QString()>;

/// Reads protocol sheets of one database with statements prepared once, for runs over many
/// tests. Works in the database's open transaction.
class ProtocolSheetReader
{
public:
    explicit ProtocolSheetReader(Database& database);
    ~ProtocolSheetReader();
    ProtocolSheetReader(const ProtocolSheetReader&) = delete;
    ProtocolSheetReader& operator=(const ProtocolSheetReader&) = delete;

    /// The sheet of the test. When the test has no order number, asks for one and stores and
    /// commits a non-empty answer before reading, so what is printed is what the test holds. A
    /// test whose device, device type, interval or inspector is missing, or whose record is
    /// incomplete, has no sheet and nothing is asked. Throws DatabaseError.
    LoadedProtocolSheet load(TestKey test, const OrderNumberPrompt& askOrderNumber);

private:
    QVariantHash readHeader(TestKey test);
    void storeOrderNumber(int testRow, const QString& orderNumber);

    Database& m_database;
    std::unique_ptr<SqlStatement> m_header;
    std::unique_ptr<SqlStatement> m_orderNumber;
    std::unique_ptr<SqlStatement> m_seal; // none in a database without seals
};

/// The sheet of one test; see ProtocolSheetReader::load.
LoadedProtocolSheet loadProtocolSheet(Database& database, TestKey test, const OrderNumberPrompt& askOrderNumber);
