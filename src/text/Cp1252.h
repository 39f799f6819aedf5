#pragma once

#include <QByteArray>
#include <QString>

/// Texts in the database and in tester records are Windows-1252 bytes.
/// Every byte maps to one character and back, so any byte sequence (also the 0xFF filler of a
/// truncated record) survives a round trip unchanged. The five bytes Windows-1252 leaves
/// undefined map to the C1 control characters of the same value.
namespace cp1252 {
QString decode(QByteArrayView bytes);
/// Characters outside Windows-1252 become '?'.
QByteArray encode(QStringView text);
}
