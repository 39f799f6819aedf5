#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

/// One printed object of a report template: a text, a line, a rectangle or a picture. Positions
/// and sizes are millimetres from the top left of its band, or of the printable area for objects
/// on the page itself. Font sizes are pixels at 96 dpi, as report designers state them.
struct ReportObject
{
    enum class Kind { Text, Line, Rectangle, Picture };
    /// Where a text or picture takes its content from.
    enum class Source { Literal, Field, ReportDate, PageNumber, PageCount };

    Kind kind = Kind::Text;
    Source source = Source::Literal;
    QRectF geometry;
    /// The literal text, or the report name of a field.
    QString content;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double fontPixels = 13;
    bool framed = false;
    /// Invalid: not filled.
    QColor fill;
    double lineWidthPixels = 1;
    /// Long texts break into lines; otherwise a text stays on one line, cut at the frame.
    bool wordWrap = false;

    static ReportObject label(const QRectF& mm, const QString& text);
    static ReportObject field(const QRectF& mm, const QString& reportName);
    static ReportObject reportDate(const QRectF& mm);
    static ReportObject pageNumber(const QRectF& mm);
    static ReportObject pageCount(const QRectF& mm);
    /// A horizontal line of the given length.
    static ReportObject line(const QPointF& mm, double lengthMm);
    /// A framed rectangle.
    static ReportObject rectangle(const QRectF& mm);
    /// Picture data (BMP and whatever Qt reads) from a field, scaled proportionally into the frame.
    static ReportObject picture(const QRectF& mm, const QString& reportName);

    ReportObject aligned(Qt::Alignment horizontal) const;
    ReportObject sized(double pixels) const;
    ReportObject withFrame() const;
    ReportObject filled(const QColor& colour) const;
    ReportObject lineWidth(double pixels) const;
    /// Breaks long texts into lines from the top of the frame.
    ReportObject wrapped() const;

    /// Field name for field texts and pictures; empty otherwise.
    QString referencedField() const;
};
