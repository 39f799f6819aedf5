#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

/// Reads PDF files back with poppler's command-line tools (pdftotext, pdfinfo, pdftoppm).
namespace pdfprobe {
struct Word
{
    int page = 0; // 1-based
    QString text;
    QRectF mm; // from the top left corner of the page
};

/// Text of the given pages (1-based, 0: all) in layout mode.
QString text(const QString& pdf, int page = 0);
int pageCount(const QString& pdf);
/// Every word with its position.
QList<Word> words(const QString& pdf);
/// One page rasterised at the given resolution.
QImage pageImage(const QString& pdf, int page, int dpi);
/// A value of pdfinfo's output ("Title", "Creator", ...).
QString info(const QString& pdf, const QString& key);
}
