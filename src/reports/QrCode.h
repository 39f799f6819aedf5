#pragma once

#include <QImage>
#include <QString>

/// The QR code of text (UTF-8; texts that fit Latin-1 are stored so, which every reader takes),
/// one pixel per module, black on white, with the quiet zone of four modules the standard asks
/// for around it. Throws std::runtime_error when the text cannot be encoded (too long).
QImage qrCodeImage(const QString& text);
