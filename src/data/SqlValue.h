#pragma once

#include "data/RowLayout.h"

#include <QByteArray>
#include <QVariant>

#include <functional>

/// Reading and writing one column of a message buffer as a QVariant.
/// Integers come as int or qlonglong, FLOAT/DOUBLE and scaled numbers as double, texts as QString
/// (Windows-1252), DATE as QDate, TIMESTAMP as QDateTime, TIME as QTime; null as an invalid QVariant.
namespace sqlvalue {

bool isNull(const FieldInfo& field, const char* message);
/// Blob columns are not decoded here (see blobId).
QVariant read(const FieldInfo& field, const char* message);
/// The raw eight-byte blob id of a BLOB column.
QByteArray blobId(const FieldInfo& field, const char* message);

/// Creates a blob from bytes and returns its id; supplied by the caller that can write blobs.
using BlobWriter = std::function<QByteArray(const QByteArray& bytes)>;

/// Converts value to the column's type and stores it; a text longer than the column is cut to its
/// width. Throws DatabaseError when the value cannot become the column's type.
void write(const FieldInfo& field, char* message, const QVariant& value, const BlobWriter& blobs = {});
void setNull(const FieldInfo& field, char* message);

}
