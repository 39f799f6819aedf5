/*
 * Verifies the seals of stored tests. checkSeals reads every test through sealfacts and recomputes
 * its fingerprint from its current facts and the previous fingerprint stored with its seal. It
 * reports tests without a seal, changed facts and seals whose test is gone. checkChain then walks
 * T_SIEGEL in NR order and compares the result with T_SIEGELKETTE's end row. testSeal looks up one
 * test's latest stored fingerprint.
 */
#include "data/SealCheck.h"

#include "data/Database.h"
#include "data/SealFacts.h"
#include "data/SealTables.h"
#include "data/SqlStatement.h"

#include <QHash>

namespace {

// One T_SIEGEL row: number is NR, testId is ID_PDATEN, and previous and fingerprint are VORSIEGEL
// and SIEGEL.
struct StoredSeal
{
    int number = 0;
    int testId = 0;
    int testIndex = 0;
    SealedFacts facts; // as sealed; the record only as its digest
    // facts.record stays empty for a stored seal; MESSDATEN's digest is kept here for changes() to
    // compare with the current record's digest.
    QString recordDigest;
    QString previous;
    QString fingerprint;
    // True when NACHTRAEGLICH is "1", i.e. the test was sealed after it was stored.
    bool later = false;
};

// The value indices follow the select list: 0 is NR, 2 ID_PIDIND, 8 MESSDATEN and 11
// NACHTRAEGLICH. ORDER BY NR gives checkChain the seals in chain order.
QList<StoredSeal> readSeals(Database& db)
{
    QList<StoredSeal> seals;
    SqlStatement select(db,
                        "SELECT NR, ID_PDATEN, ID_PIDIND, PID, KUNDENNR, PDATUM, PRUEFER, PSERNR, MESSDATEN,"
                        " VORSIEGEL, SIEGEL, NACHTRAEGLICH FROM T_SIEGEL ORDER BY NR");
    for (const QVariantList& row : select.selectRows(noParams)) {
        StoredSeal seal;
        seal.number = row.value(0).toInt();
        seal.testId = row.value(1).toInt();
        seal.facts.testIndex = row.value(2).toInt();
        seal.facts.pid = row.value(3).toString();
        seal.facts.customerNumber = row.value(4).toString();
        seal.facts.testDate = row.value(5).toDate();
        seal.facts.inspector = row.value(6).toString();
        seal.facts.instrumentSerial = row.value(7).toString();
        seal.recordDigest = row.value(8).toString();
        seal.previous = row.value(9).toString();
        seal.fingerprint = row.value(10).toString();
        seal.later = row.value(11).toString() == QLatin1String("1");
        seals << seal;
    }
    return seals;
}

// For example, PID A17 and index 2 give "Prüfung A17.2".
QString testName(const SealedFacts& facts)
{
    return QStringLiteral("Prüfung %1.%2").arg(facts.pid).arg(facts.testIndex);
}

// What differs between the sealed facts and the stored ones, one sentence each; a fingerprint
// that differs with every fact equal was itself changed.
QStringList changes(const StoredSeal& seal, const SealedFacts& now)
{
    const SealedFacts& then = seal.facts;
    QStringList changed;
    // The record is compared through its digest, since readSeals holds only the digest of the
    // sealed record.
    if (seal.recordDigest != seal::recordDigest(now.record))
        changed << QStringLiteral("Messdaten geändert");
    if (then.testDate != now.testDate)
        changed << QStringLiteral("Prüfdatum geändert");
    if (then.inspector != now.inspector)
        changed << QStringLiteral("Prüfer geändert");
    if (then.pid != now.pid)
        changed << QStringLiteral("Geräte-ID geändert");
    if (then.testIndex != now.testIndex)
        changed << QStringLiteral("Prüfungsnummer geändert");
    if (then.customerNumber != now.customerNumber)
        changed << QStringLiteral("Kundennummer geändert");
    if (then.instrumentSerial != now.instrumentSerial)
        changed << QStringLiteral("Prüfgerät geändert");
    // The caller gets here only when the recomputed fingerprint differs. With no fact changed, the
    // stored SIEGEL or the VORSIEGEL it was computed with was altered.
    if (changed.isEmpty())
        changed << QStringLiteral("Siegel geändert");
    return changed;
}

// Numbers must run 1, 2, 3 without gaps, and each seal's VORSIEGEL must equal the SIEGEL of the
// seal before it (empty for the first). A missing end row is reported alone.
void checkChain(Database& db, const QList<StoredSeal>& seals, QStringList& findings)
{
    const QList<QVariantList> end
        = SqlStatement(db, "SELECT NR, SIEGEL FROM T_SIEGELKETTE WHERE ID = 0").selectRows(noParams);
    if (end.isEmpty()) {
        findings << QStringLiteral("Siegelkette: ihr Ende (Tabelle T_SIEGELKETTE) fehlt");
        return;
    }
    QString previous;
    int expected = 1;
    for (const StoredSeal& seal : seals) {
        // A gap is reported once, at the seal after it, and that seal's VORSIEGEL is not compared.
        // For seals 1, 2, 5, 6, seal 5 reports missing seals; expected then becomes 6, so seal 6
        // is checked normally against 5.
        if (seal.number != expected)
            findings << QStringLiteral("Siegelkette unterbrochen: vor %1 fehlen Siegel").arg(testName(seal.facts));
        else if (seal.previous != previous)
            findings << QStringLiteral("Siegelkette unterbrochen: das Siegel vor %1 wurde geändert")
                            .arg(testName(seal.facts));
        previous = seal.fingerprint;
        expected = seal.number + 1;
    }
    // The end row must hold the last number and fingerprint. With seals 1 to 7 it must read NR 7
    // and seal 7's SIEGEL; with no seals it must read NR 0 and an empty string, as firstChainRow
    // writes it.
    if (end.front().value(0).toInt() != expected - 1 || end.front().value(1).toString() != previous)
        findings << QStringLiteral(
            "Siegelkette: das Ende der Kette stimmt nicht, zuletzt versiegelte Prüfungen fehlen");
}

}

// Built from the counts alone; findings do not enter the text.
QString SealCheckResult::summary() const
{
    QString text = QStringLiteral("%1 Prüfungen geprüft, alle unverändert").arg(tests);
    if (sealedLater > 0)
        text += QStringLiteral("\n%1 davon wurden nachträglich versiegelt: für sie gilt „unverändert seit dem "
                               "Versiegeln“.")
                    .arg(sealedLater);
    return text;
}

SealCheckResult checkSeals(Database& db)
{
    SealCheckResult result;
    // select(false) yields every stored test in key order.
    SqlStatement select(db, sealfacts::select(false));
    const QList<QVariantList> rows = select.selectRows(noParams);
    // tests counts every stored test, even when the database has no seal tables yet.
    result.tests = int(rows.size());
    if (!sealtables::exist(db)) {
        result.findings << QStringLiteral("Die Datenbank hat noch keine Prüfsiegel; sie erhält sie beim ersten "
                                          "Öffnen zum Schreiben.");
        return result;
    }
    const QList<StoredSeal> seals = readSeals(db);
    // A test sealed twice (its key given out again after it was deleted) answers to its last seal.
    QHash<int, const StoredSeal*> sealOfTest;
    // seals is in NR order, so a later seal of the same test overwrites the earlier pointer. The
    // pointers stay valid because seals is not changed afterwards.
    for (const StoredSeal& seal : seals)
        sealOfTest[seal.testId] = &seal;
    QHash<int, bool> testPresent;
    for (const QVariantList& row : rows) {
        const StoredTestFacts test = sealfacts::fromRow(db, row);
        testPresent[test.testId] = true;
        // value() gives nullptr for a test that no seal names.
        const StoredSeal* seal = sealOfTest.value(test.testId);
        if (!seal) {
            result.findings << testName(test.facts) + QStringLiteral(": ohne Siegel");
            continue;
        }
        if (seal->later)
            ++result.sealedLater;
        // The fingerprint is recomputed with the stored VORSIEGEL, so each test is judged on its
        // own; whether VORSIEGEL fits the chain is left to checkChain. Findings name the test as
        // it was sealed, so a changed PID still shows the old one.
        if (seal::fingerprint(test.facts, seal->previous) != seal->fingerprint)
            for (const QString& change : changes(*seal, test.facts))
                result.findings << testName(seal->facts) + QStringLiteral(": ") + change;
    }
    // A seal whose test no longer exists is reported as deleted. Only the last seal of a testId is
    // reported, so an earlier seal of a reused key adds no finding.
    for (const StoredSeal& seal : seals)
        if (!testPresent.contains(seal.testId) && sealOfTest.value(seal.testId) == &seal)
            result.findings << testName(seal.facts) + QStringLiteral(": gelöscht");
    // The chain is checked even when the per-test checks already found something.
    checkChain(db, seals, result.findings);
    return result;
}

// Among the seals of the test with that device and index, the one with the highest NR wins,
// matching checkSeals' use of the last seal. The result is also empty when the database has no
// seal tables.
QString testSeal(Database& db, int idPid, int idPidInd)
{
    if (!sealtables::exist(db))
        return {};
    const QList<QVariantList> rows
        = SqlStatement(db,
                       "SELECT FIRST 1 s.SIEGEL FROM T_PDATEN p JOIN T_SIEGEL s ON s.ID_PDATEN = p.ID"
                       " WHERE p.ID_PID = :ID_PID AND p.ID_PIDIND = :ID_PIDIND ORDER BY s.NR DESC")
              .selectRows(namedParams({{"ID_PID", idPid}, {"ID_PIDIND", idPidInd}}));
    return rows.isEmpty() ? QString() : rows.front().value(0).toString();
}
