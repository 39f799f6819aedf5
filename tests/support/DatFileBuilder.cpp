/*
 * Appends record bytes and raw bytes to one buffer in call order, and writeTo puts that buffer
 * into a file.
 */
#include "support/DatFileBuilder.h"

#include <QFile>

DatFileBuilder& DatFileBuilder::add(const TesterRecord& record)
{
    m_bytes += record.toBytes();
    return *this;
}

DatFileBuilder& DatFileBuilder::add(std::initializer_list<TesterRecord> records)
{
    for (const TesterRecord& record : records)
        add(record);
    return *this;
}

DatFileBuilder& DatFileBuilder::addBytes(QByteArrayView bytes)
{
    m_bytes += bytes;
    return *this;
}

bool DatFileBuilder::writeTo(const QString& path) const
{
    QFile file(path);
    // False when the file cannot be opened, fewer bytes are written or the flush fails.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_bytes) == m_bytes.size()
        && file.flush();
}
