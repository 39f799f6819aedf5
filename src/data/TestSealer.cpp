/*
 * Seals stored tests by chaining each one to the seal before it. ready() runs sealtables::ensure
 * only when the database's generation differs from the one last seen, and keeps its answer in
 * between. seal() first builds its statements once (prepare), then takes the chain's single row
 * (ID 0), raising NR and reading the previous end. It then reads the test's facts, computes the
 * new fingerprint from those facts and the previous end, inserts the T_SIEGEL row and stores the
 * fingerprint as the chain's new end. All of these writes run in the caller's running transaction.
 */
#include "data/TestSealer.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/SealFacts.h"
#include "data/SealTables.h"
#include "data/SqlStatement.h"

#include <QDeadlineTimer>
#include <QThread>

#include <ibase.h>

namespace {
// Total time takeChain keeps retrying a busy chain before it rethrows; at 20 ms per pause that is
// at most about 500 attempts.
constexpr int kChainWaitMs = 10000;
constexpr int kChainRetryMs = 20;
}

TestSealer::TestSealer(Database& db)
    : m_db(db)
{ }

TestSealer::~TestSealer() = default;

bool TestSealer::ready()
{
    // m_ready caches the result of ensure, so the tables are checked again only after the
    // database's generation changes.
    if (m_generation != m_db.generation()) {
        m_ready = sealtables::ensure(m_db);
        m_generation = m_db.generation();
    }
    return m_ready;
}

void TestSealer::prepare()
{
    // The statements are built on the first seal and reused for every later one, all bound to
    // m_db.
    if (m_takeChain)
        return;
    // The update takes the chain's row for this transaction before anything reads its end.
    m_takeChain = std::make_unique<SqlStatement>(
        m_db, "UPDATE T_SIEGELKETTE SET NR = NR + 1 WHERE ID = 0 RETURNING NR, SIEGEL");
    m_facts = std::make_unique<SqlStatement>(m_db, sealfacts::select(true));
    m_insertSeal = std::make_unique<SqlStatement>(
        m_db,
        "INSERT INTO T_SIEGEL (NR, ID_PDATEN, ID_PID, ID_PIDIND, PID, KUNDENNR, PDATUM, PRUEFER, PSERNR,"
        " MESSDATEN, VORSIEGEL, SIEGEL, GESIEGELT, NACHTRAEGLICH) VALUES (:NR, :ID_PDATEN, :ID_PID, :ID_PIDIND,"
        " :PID, :KUNDENNR, :PDATUM, :PRUEFER, :PSERNR, :MESSDATEN, :VORSIEGEL, :SIEGEL, CURRENT_TIMESTAMP,"
        " :NACHTRAEGLICH)");
    m_setChainEnd = std::make_unique<SqlStatement>(m_db, "UPDATE T_SIEGELKETTE SET SIEGEL = :SIEGEL WHERE ID = 0");
}

// The transactions do not wait for locks; another program's seal holds the chain until its
// commit, which a live test does at once and an import when it ends.
QVariantList TestSealer::takeChain()
{
    const QDeadlineTimer deadline(kChainWaitMs);
    for (;;) {
        try {
            // Returns the chain row's NR, already raised by one, followed by its current end
            // fingerprint.
            return m_takeChain->executeReturning(noParams);
        } catch (const DatabaseError& e) {
            // Any other error, or a busy chain once the deadline has passed, goes to the caller
            // unchanged.
            if (!chainBusy(e) || deadline.hasExpired())
                throw;
        }
        QThread::msleep(kChainRetryMs);
    }
}

void TestSealer::seal(int testId, When when)
{
    prepare();
    const QVariantList chain = takeChain();
    // With no row ID 0 the update returns nothing, so the first value is null.
    if (chain.value(0).isNull())
        throw DatabaseError(QStringLiteral("Die Siegelkette der Datenbank fehlt (Tabelle T_SIEGELKETTE ohne Zeile)."));
    const QList<QVariantList> rows = m_facts->selectRows(namedParams({{"ID", testId}}));
    if (rows.isEmpty())
        throw DatabaseError(
            QStringLiteral("Die Prüfung mit der ID %1 gibt es nicht; sie kann nicht versiegelt werden.").arg(testId));
    const StoredTestFacts test = sealfacts::fromRow(m_db, rows.front());
    // The previous end is stored as VORSIEGEL and also goes into the new fingerprint; this is what
    // links each seal to the one before it.
    const QString previous = chain.value(1).toString();
    const QString fingerprint = seal::fingerprint(test.facts, previous);
    const SealedFacts& facts = test.facts;
    // PDATUM is stored as null for an invalid date, and NACHTRAEGLICH is '1' only for When::Later,
    // otherwise null.
    m_insertSeal->execute(namedParams({
        {"NR", chain.value(0)},
        {"ID_PDATEN", testId},
        {"ID_PID", test.idPid},
        {"ID_PIDIND", facts.testIndex},
        {"PID", facts.pid},
        {"KUNDENNR", facts.customerNumber},
        {"PDATUM", facts.testDate.isValid() ? QVariant(facts.testDate) : QVariant()},
        {"PRUEFER", facts.inspector},
        {"PSERNR", facts.instrumentSerial},
        {"MESSDATEN", seal::recordDigest(facts.record)},
        {"VORSIEGEL", previous},
        {"SIEGEL", fingerprint},
        {"NACHTRAEGLICH", when == When::Later ? QVariant(QStringLiteral("1")) : QVariant()},
    }));
    // Must follow the insert: the next seal reads this fingerprint as its VORSIEGEL.
    m_setChainEnd->execute(namedParams({{"SIEGEL", fingerprint}}));
}

// Lock and update conflicts, deadlocks and unique-key violations all count as busy, so takeChain
// retries on them.
bool TestSealer::chainBusy(const DatabaseError& error)
{
    // A key violation comes from a chain row another program inserted meanwhile.
    return error.status().has(isc_lock_conflict) || error.status().has(isc_update_conflict)
        || error.status().has(isc_deadlock) || error.status().has(isc_unique_key_violation);
}
