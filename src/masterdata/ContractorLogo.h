#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The contractor's logo as the reports read it: a picture in the BMP file format.
namespace contractorlogo {
/// The picture of a BMP, PNG or JPEG file as BMP bytes; nothing when the file holds no readable
/// picture, with the reader's reason in `reason`.
std::optional<QByteArray> bmpFromFile(const QString& path, QString& reason);
}
