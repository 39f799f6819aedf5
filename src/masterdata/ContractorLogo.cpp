#include "masterdata/ContractorLogo.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace contractorlogo {

std::optional<QByteArray> bmpFromFile(const QString& path, QString& reason)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        reason = reader.errorString();
        return std::nullopt;
    }
    // Stored files keep BMP logos; a PNG or JPEG is stored as BMP as well, so every reader of
    // the column finds the one format.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) {
        reason = QStringLiteral("Das Bild lässt sich nicht als BMP speichern.");
        return std::nullopt;
    }
    return bytes;
}

}
