#pragma once

#include <QByteArrayView>
#include <QtGlobal>

/// The format of a tester data file, recognised from its first bytes. Only format 5 (headerless
/// 256-byte tester records) is imported; the older formats are recognised so that the import can
/// name and count them.
struct DataFormat
{
    static constexpr int TesterRecords = 5; // the one importable code

    int code = 0;
    int recordLength = 171;

    bool isImportable() const { return code == TesterRecords; }
    friend bool operator==(const DataFormat&, const DataFormat&) = default;
};

/// Recognises the format from up to the first 256 bytes of a file; only bytes 0 and 3 count.
/// A file shorter than 4 bytes has no byte 3 (and an empty one no byte 0): a rule that needs a
/// missing byte does not match, so such a file is format 0 unless its byte 0 is 0xFF.
DataFormat detectDataFormat(QByteArrayView head);

/// The number of records the import announces: file size / record length, rounded down. A
/// header (format 1) is not subtracted.
qint64 AnnouncedRecordCount(qint64 fileSize, const DataFormat& format);
