#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

class Database;
class SqlStatement;

/// Seals stored tests: each seal is the next link of the database's chain (sealtables), in the
/// transaction that stores the test, so a test is never committed without its seal. The chain's
/// row stays locked until that transaction ends; a second program sealing at that moment waits
/// for it up to ten seconds, then fails with the engine's lock conflict.
class TestSealer
{
public:
    enum class When { Stored, Later };

    explicit TestSealer(Database& db);
    ~TestSealer();

    /// Gives the database its seal tables when it has none (sealtables::ensure), once per
    /// connection. False when the account may not create them: tests go unsealed then.
    bool ready();
    /// Seals the stored test with that key (T_PDATEN.ID) in the running transaction; Later marks
    /// a test sealed when the database got its seal tables, after it was stored.
    void seal(int testId, When when = When::Stored);

    /// True when error says that another program holds the chain.
    static bool chainBusy(const class DatabaseError& error);

private:
    void prepare();
    QVariantList takeChain();

    Database& m_db;
    std::uint64_t m_generation = 0;
    bool m_ready = false;
    std::unique_ptr<SqlStatement> m_takeChain;
    std::unique_ptr<SqlStatement> m_facts;
    std::unique_ptr<SqlStatement> m_insertSeal;
    std::unique_ptr<SqlStatement> m_setChainEnd;
};
