/*
 * Builds report objects. The factory functions set a kind, a content source and a geometry. Each
 * modifier returns a changed copy and leaves the object it is called on as it was, so template
 * code can chain calls such as label(...).aligned(Qt::AlignRight).sized(11).
 */
#include "reports/ReportObject.h"

namespace {
// Fills only the members every factory sets; all other members keep the defaults of the struct.
ReportObject make(ReportObject::Kind kind, ReportObject::Source source, const QRectF& mm, const QString& content = {})
{
    ReportObject object;
    object.kind = kind;
    object.source = source;
    object.geometry = mm;
    object.content = content;
    return object;
}
}

ReportObject ReportObject::label(const QRectF& mm, const QString& text)
{
    return make(Kind::Text, Source::Literal, mm, text);
}

ReportObject ReportObject::field(const QRectF& mm, const QString& reportName)
{
    return make(Kind::Text, Source::Field, mm, reportName);
}

ReportObject ReportObject::reportDate(const QRectF& mm)
{
    return make(Kind::Text, Source::ReportDate, mm);
}

ReportObject ReportObject::pageNumber(const QRectF& mm)
{
    return make(Kind::Text, Source::PageNumber, mm);
}

ReportObject ReportObject::pageCount(const QRectF& mm)
{
    return make(Kind::Text, Source::PageCount, mm);
}

// The height is zero, so the top left and bottom right corners lie on one horizontal line lengthMm
// long.
ReportObject ReportObject::line(const QPointF& mm, double lengthMm)
{
    return make(Kind::Line, Source::Literal, QRectF(mm, QSizeF(lengthMm, 0)));
}

ReportObject ReportObject::rectangle(const QRectF& mm)
{
    ReportObject object = make(Kind::Rectangle, Source::Literal, mm);
    object.framed = true;
    return object;
}

ReportObject ReportObject::picture(const QRectF& mm, const QString& reportName)
{
    return make(Kind::Picture, Source::Field, mm, reportName);
}

ReportObject ReportObject::aligned(Qt::Alignment horizontal) const
{
    ReportObject copy = *this;
    // Only the horizontal bits are replaced: AlignLeft|AlignVCenter aligned with AlignRight
    // becomes AlignRight|AlignVCenter.
    copy.alignment = (alignment & ~Qt::AlignHorizontal_Mask) | (horizontal & Qt::AlignHorizontal_Mask);
    return copy;
}

ReportObject ReportObject::sized(double pixels) const
{
    ReportObject copy = *this;
    copy.fontPixels = pixels;
    return copy;
}

ReportObject ReportObject::withFrame() const
{
    ReportObject copy = *this;
    copy.framed = true;
    return copy;
}

ReportObject ReportObject::filled(const QColor& colour) const
{
    ReportObject copy = *this;
    copy.fill = colour;
    return copy;
}

ReportObject ReportObject::lineWidth(double pixels) const
{
    ReportObject copy = *this;
    copy.lineWidthPixels = pixels;
    return copy;
}

QString ReportObject::referencedField() const
{
    // Literals, the report date and page numbers name no field, so checks over referenced fields
    // skip them.
    return source == Source::Field ? content : QString();
}

ReportObject ReportObject::wrapped() const
{
    ReportObject copy = *this;
    copy.wordWrap = true;
    // The vertical bits become AlignTop and the horizontal alignment stays, so wrapped lines grow
    // downwards from the top of the frame.
    copy.alignment = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    return copy;
}
