/*
 * Renders text as a one-bit QImage with the zint library. A QR symbol with quiet zones is created,
 * encoded from UTF-8 and rastered, and its RGB bitmap is then copied pixel by pixel. Encoding and
 * rastering failures each throw with zint's error text.
 */
#include "reports/QrCode.h"

#include <zint.h>

#include <memory>
#include <stdexcept>

namespace {
struct SymbolDeleter
{
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
}

QImage qrCodeImage(const QString& text)
{
    // The deleter frees the symbol on every return and every throw below.
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw std::runtime_error("Für den QR-Code ist kein Speicher frei.");
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_QUIET_ZONES;
    // Medium error correction: a label scratched at one corner still reads.
    symbol->option_1 = 2;
    const QByteArray data = text.toUtf8();
    const int encoded
        = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    // Codes below ZINT_ERROR are warnings, and drawing goes on.
    if (encoded >= ZINT_ERROR)
        throw std::runtime_error(QString("Der QR-Code für \"%1\" kann nicht erzeugt werden.\n\nDetails: %2")
                                     .arg(text, QString::fromLatin1(symbol->errtxt))
                                     .toStdString());
    // The raster comes at two pixels per module at scale 1; half of it is one.
    symbol->scale = 0.5f;
    if (ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR)
        throw std::runtime_error(QString("Der QR-Code für \"%1\" kann nicht gezeichnet werden.\n\nDetails: %2")
                                     .arg(text, QString::fromLatin1(symbol->errtxt))
                                     .toStdString());
    const int width = symbol->bitmap_width;
    const int height = symbol->bitmap_height;
    // Index 1 is black and 0 is white, matching the values setPixel gets below.
    QImage image(width, height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    const unsigned char* rgb = symbol->bitmap;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgb += 3)
            image.setPixel(x, y, rgb[0] < 128 ? 1 : 0);
    return image;
}
