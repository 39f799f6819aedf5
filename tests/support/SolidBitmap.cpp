/*
 * Fills an RGB32 image with one colour and encodes it as BMP into memory through a buffer.
 */
#include "support/SolidBitmap.h"

#include <QBuffer>
#include <QImage>

QByteArray solidBitmap(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
