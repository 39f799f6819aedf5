#pragma once

#include "record/TesterRecord.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

/// Builds the bytes of a tester data file in a test: whole records, plus raw bytes for cut-off
/// records and older formats. Fixture files are built this way instead of being checked in.
class DatFileBuilder
{
public:
    DatFileBuilder& add(const TesterRecord& record);
    DatFileBuilder& add(std::initializer_list<TesterRecord> records);
    DatFileBuilder& addBytes(QByteArrayView bytes);

    QByteArray bytes() const { return m_bytes; }
    /// Writes the file, replacing an existing one; false on error (wrap it in QVERIFY).
    bool writeTo(const QString& path) const;

private:
    QByteArray m_bytes;
};
