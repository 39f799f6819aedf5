#pragma once

#include <QString>
#include <QStringList>

class Database;

/// What checking the seals of a database found.
struct SealCheckResult
{
    int tests = 0;        ///< stored tests checked
    int sealedLater = 0;  ///< of them, sealed when the database got its seals, after storing
    QStringList findings; ///< one German sentence per finding ("Prüfung A17.2: Messdaten geändert")

    bool clean() const { return findings.isEmpty(); }
    /// "N Prüfungen geprüft, alle unverändert" and, when tests were sealed afterwards, what that
    /// proves for them.
    QString summary() const;
};

/// Recomputes the seal of every stored test and follows the chain of seals; reads only. Tests
/// are named by their device's PID and their index, as sealed ("Prüfung A17.2").
SealCheckResult checkSeals(Database& db);

/// The stored seal (hex fingerprint) of the test; empty when it has none.
QString testSeal(Database& db, int idPid, int idPidInd);
