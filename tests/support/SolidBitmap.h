#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

/// A picture of one colour in the BMP file format, as the contractor's logo is stored.
QByteArray solidBitmap(QSize size, QColor colour);
