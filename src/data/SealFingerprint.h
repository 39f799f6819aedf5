#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

/// What a stored test asserts and its seal covers. Order number and comment are left out: they
/// stay editable after storing.
struct SealedFacts
{
    QString pid;              // T_DATEN.PID of the test's device
    QString customerNumber;   // KUNDENNR of the device's customer
    int testIndex = 0;        // ID_PIDIND
    QDate testDate;           // PDATUM; invalid when the test has none
    QByteArray record;        // the tester's record bytes (DATEN)
    QString inspector;        // PRNAMEKURZ of the test's inspector
    QString instrumentSerial; // PSERNR
};

namespace seal {
/// The SHA-256 fingerprint, in lower-case hex, of the facts chained to the fingerprint of the test
/// sealed before (empty for the first). Each part enters with its length, so moving bytes from one
/// part into the next changes the fingerprint.
QString fingerprint(const SealedFacts& facts, const QString& previous);
/// The SHA-256 of the record bytes alone, in hex: tells a changed record from other changed facts.
QString recordDigest(const QByteArray& record);
}
