/*
 * Computes the seal hashes. Each fact enters SHA-256 as a 4-byte big-endian length followed by its
 * bytes. fingerprint ends with the previous fingerprint, which ties each seal to the one before
 * it.
 */
#include "data/SealFingerprint.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

void addPart(QCryptographicHash& hash, const QByteArray& bytes)
{
    // For example, "A17" enters as 00 00 00 03 followed by its three bytes; an empty part still
    // adds four zero bytes.
    const quint32 length = qToBigEndian(quint32(bytes.size()));
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
    hash.addData(bytes);
}

}

namespace seal {

QString fingerprint(const SealedFacts& facts, const QString& previous)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addPart(hash, facts.pid.toUtf8());
    addPart(hash, facts.customerNumber.toUtf8());
    addPart(hash, QByteArray::number(facts.testIndex));
    addPart(hash, facts.testDate.isValid() ? facts.testDate.toString(Qt::ISODate).toLatin1() : QByteArray());
    addPart(hash, facts.record);
    addPart(hash, facts.inspector.toUtf8());
    addPart(hash, facts.instrumentSerial.toUtf8());
    addPart(hash, previous.toLatin1());
    return QString::fromLatin1(hash.result().toHex());
}

QString recordDigest(const QByteArray& record)
{
    return QString::fromLatin1(QCryptographicHash::hash(record, QCryptographicHash::Sha256).toHex());
}

}
