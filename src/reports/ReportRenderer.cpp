#include "reports/ReportRenderer.h"

#include "data/DateText.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplate.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <stdexcept>

namespace {
// Report designers keep a small gap between a text and its frame.
constexpr double kTextGapPixels = 2;

// Reports print the same labels and many equal values again and again, protocol after protocol:
// measuring a text shapes it, so each text is measured once per font size and resolution.
struct MeasuredText
{
    QString text;
    double pointSize;
    int dpiX;
    int dpiY;

    friend bool operator==(const MeasuredText&, const MeasuredText&) = default;
};

size_t qHash(const MeasuredText& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.pointSize, key.dpiX, key.dpiY);
}

double measuredWidth(const QFont& font, const QPaintDevice* device, const QString& text)
{
    // Bounded: a summary of many devices brings many texts that come once.
    constexpr qsizetype kMostTexts = 20000;
    thread_local QHash<MeasuredText, double> widths;
    const MeasuredText key{text, font.pointSizeF(), device->logicalDpiX(), device->logicalDpiY()};
    if (const auto it = widths.constFind(key); it != widths.cend())
        return *it;
    if (widths.size() >= kMostTexts)
        widths.clear();
    const double width = QFontMetricsF(font, device).horizontalAdvance(text);
    widths.insert(key, width);
    return width;
}

// The height and ascent of a line of the font, once per size and resolution.
struct LineMetrics
{
    double height;
    double ascent;
};

LineMetrics lineMetrics(const QFont& font, const QPaintDevice* device)
{
    thread_local QHash<MeasuredText, LineMetrics> metrics;
    const MeasuredText key{{}, font.pointSizeF(), device->logicalDpiX(), device->logicalDpiY()};
    if (const auto it = metrics.constFind(key); it != metrics.cend())
        return *it;
    const QFontMetricsF m(font, device);
    return *metrics.insert(key, {m.height(), m.ascent()});
}

// One line that fits its box, placed where a text layout would place it without making one:
// reports draw tens of thousands of such cells.
void drawLine(QPainter& painter, const QFont& font, const QRectF& box, const QString& text, Qt::Alignment alignment)
{
    const QPaintDevice* device = painter.device();
    const LineMetrics line = lineMetrics(font, device);
    double x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - measuredWidth(font, device, text);
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - measuredWidth(font, device, text)) / 2;
    double y = box.top();
    if (alignment & Qt::AlignBottom)
        y = box.bottom() - line.height;
    else if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - line.height) / 2;
    painter.drawText(QPointF(x, y + line.ascent), text);
}

// A report's font in a size; made once per size.
const QFont& reportFont(double pixels)
{
    thread_local QHash<double, QFont> fonts;
    auto it = fonts.find(pixels);
    if (it == fonts.end()) {
        QFont font("Arial");
        font.setPointSizeF(pixels * 72.0 / 96.0);
        it = fonts.insert(pixels, font);
    }
    return *it;
}

// The same logo on every page and in every protocol of a run is decoded once, and a PDF embeds
// it once however often it is drawn.
QImage decodedPicture(const QByteArray& data)
{
    constexpr qsizetype kMostPictures = 8;
    thread_local QHash<QByteArray, QImage> pictures;
    if (const auto it = pictures.constFind(data); it != pictures.cend())
        return *it;
    if (pictures.size() >= kMostPictures)
        pictures.clear();
    return *pictures.insert(data, QImage::fromData(data));
}
}

const double ReportRenderer::kSmallestTextScale = 0.7;

ReportRenderer::ReportRenderer(const ReportTemplate& report, const ReportRows& rows, QDate reportDate)
    : m_report(report)
    , m_rows(rows)
    , m_reportDate(reportDate)
{ }

QList<ReportPage> ReportRenderer::layOut() const
{
    return ReportPaginator(m_report).paginate(m_rows.rowCount());
}

void ReportRenderer::checkFields() const
{
    for (const QList<ReportObject>* list :
         {&m_report.pageObjects, &m_report.closingObjects, &m_report.pageHeader.objects, &m_report.titleBand.objects,
          &m_report.dataBand.objects, &m_report.pageFooter.objects}) {
        for (const ReportObject& object : *list) {
            // Templates are part of the program: a name the rows do not offer is a fault in the code.
            if (const QString name = object.referencedField(); !name.isEmpty() && !m_rows.offers(name))
                throw std::invalid_argument("Report field not offered: " + name.toStdString());
        }
    }
}

int ReportRenderer::render(QPagedPaintDevice& device)
{
    QPainter painter;
    const int pages = render(device, painter);
    painter.end();
    return pages;
}

int ReportRenderer::render(QPagedPaintDevice& device, QPainter& painter)
{
    // Without a GUI application there are no fonts, and text would silently go missing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::logic_error("Reports need a QGuiApplication.");
    checkFields();
    const QList<ReportPage> pages = layOut();
    // Set before the page it applies to: the first one begins with the painter.
    device.setPageLayout(QPageLayout(m_report.paper(), m_report.orientation, QMarginsF(), QPageLayout::Millimeter));
    m_scale = {device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4};

    if (painter.isActive())
        device.newPage();
    else if (!painter.begin(&device))
        throw std::runtime_error("Die Ausgabe des Berichts kann nicht geöffnet werden.");
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        paintPage(painter, pages[i], i + 1, int(pages.size()));
    }
    return int(pages.size());
}

void ReportRenderer::paintScreenPage(QPainter& painter, const QList<ReportPage>& pages, int index)
{
    checkFields();
    const QPaintDevice* device = painter.device();
    m_scale = {device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4};
    paintPage(painter, pages[index], index + 1, int(pages.size()));
}

void ReportRenderer::paintPage(QPainter& painter, const ReportPage& page, int number, int count)
{
    const QPointF printable(m_report.marginsMm.left(), m_report.marginsMm.top());
    for (const ReportObject& object : m_report.pageObjects)
        paintObject(painter, object, printable, 0, number, count);
    if (page.closing) {
        for (const ReportObject& object : m_report.closingObjects)
            paintObject(painter, object, printable + QPointF(0, page.closingShiftMm), 0, number, count);
    }
    for (const ReportPlacement& placement : page.bands) {
        for (const ReportObject& object : placement.band->objects)
            paintObject(painter, object, printable + QPointF(0, placement.topMm), std::max(placement.row, 0), number,
                        count);
    }
}

QRectF ReportRenderer::toDevice(const QRectF& mm) const
{
    return {mm.x() * m_scale.x, mm.y() * m_scale.y, mm.width() * m_scale.x, mm.height() * m_scale.y};
}

void ReportRenderer::paintObject(QPainter& painter, const ReportObject& object, QPointF originMm, int row, int number,
                                 int count)
{
    const QRectF rect = toDevice(object.geometry.translated(originMm));
    if (object.fill.isValid())
        painter.fillRect(rect, object.fill);

    // Texts are drawn in the frame's pen: only its colour counts for them, and a PDF writes every
    // change of pen into the page.
    QPen pen(Qt::black, pixelsToDevice(object.lineWidthPixels));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (object.kind) {
    case ReportObject::Kind::Line:
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        return;
    case ReportObject::Kind::Rectangle:
        break;
    case ReportObject::Kind::Picture:
        paintPicture(painter, object, rect, row);
        break;
    case ReportObject::Kind::Text:
        paintText(painter, object, rect, textOf(object, row, number, count));
        break;
    }
    if (object.framed)
        painter.drawRect(rect);
}

QString ReportRenderer::textOf(const ReportObject& object, int row, int number, int count) const
{
    switch (object.source) {
    case ReportObject::Source::Literal:
        return object.content;
    case ReportObject::Source::Field:
        return m_rows.text(row, object.content);
    case ReportObject::Source::ReportDate:
        return datetext::formatDate(m_reportDate);
    case ReportObject::Source::PageNumber:
        return QString::number(number);
    case ReportObject::Source::PageCount:
        return QString::number(count);
    }
    return {};
}

void ReportRenderer::paintText(QPainter& painter, const ReportObject& object, const QRectF& rect, const QString& text)
{
    if (text.isEmpty())
        return;
    QFont font = reportFont(object.fontPixels);
    const double gap = pixelsToDevice(kTextGapPixels);
    const QRectF inner = rect.adjusted(gap, 0, -gap, 0);
    QTextOption option(object.alignment);
    option.setWrapMode(object.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Protocol texts end in blanks on purpose: right-aligned values line up by them.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    // Clipping costs every printed cell a path and a saved state; a text that fits its cell
    // needs none.
    bool clip = true;
    if (!object.wordWrap) {
        // A cut text would lose what matters most, like the sign of "< 0,100 MOhm" that says
        // the value was not measured but capped. A text that does not fit is drawn smaller and,
        // if even that is not enough, in lines.
        const Fit fit = fitText(painter, font, inner.width(), text, object.alignment);
        if (fit.scale != 1)
            font.setPointSizeF(font.pointSizeF() * fit.scale);
        if (fit.wrap)
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // One line, as wide as the cell at most: only a line taller than the cell reaches out.
        clip = !fit.wrap && lineMetrics(font, painter.device()).height > rect.height();
    }
    painter.setFont(font);
    if (clip) {
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(inner, text, option);
        painter.restore();
    } else if (option.wrapMode() == QTextOption::NoWrap) {
        drawLine(painter, font, inner, text, object.alignment);
    } else {
        painter.drawText(inner, text, option);
    }
}

ReportRenderer::Fit ReportRenderer::fitText(const QPainter& painter, const QFont& font, double width,
                                            const QString& text, Qt::Alignment alignment)
{
    // Left-aligned, trailing blanks run off to the right unseen; otherwise they push the text.
    QString measured = text;
    if (alignment & Qt::AlignLeft) {
        while (measured.endsWith(u' '))
            measured.chop(1);
    }
    const double needed = measuredWidth(font, painter.device(), measured);
    if (needed <= width)
        return {};
    // Glyph widths do not scale exactly with the size; a little room is kept.
    const double scale = width / needed * 0.97;
    if (scale >= kSmallestTextScale)
        return {scale, false};
    return {kSmallestTextScale, true};
}

void ReportRenderer::paintPicture(QPainter& painter, const ReportObject& object, const QRectF& rect, int row)
{
    const QByteArray data = m_rows.bytes(row, object.content);
    if (data.isEmpty())
        return;
    const QImage image = decodedPicture(data);
    if (image.isNull())
        return;
    QSizeF size = image.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(rect.center());
    painter.drawImage(target, image);
}
