#pragma once

#include "reports/ReportPage.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QPointF>

class QPagedPaintDevice;
class QFont;
class QPainter;
class ReportRows;
struct ReportObject;
struct ReportTemplate;

/// Prints a report template over report rows onto a paged device (PDF writer or
/// printer). The device's origin must be the paper's top left corner; the renderer sets the
/// paper size and orientation and places everything itself.
class ReportRenderer
{
public:
    /// A text that does not fit its cell is drawn down to this share of its size before it wraps.
    static const double kSmallestTextScale;

    ReportRenderer(const ReportTemplate& report, const ReportRows& rows, QDate reportDate = QDate::currentDate());

    /// Lays the report out over every row.
    QList<ReportPage> layOut() const;
    /// Prints every page. Needs a QGuiApplication (fonts). Throws std::invalid_argument when the
    /// template names a field the rows do not offer, std::runtime_error when the device cannot
    /// be painted on.
    /// Returns the number of pages.
    int render(QPagedPaintDevice& device);
    /// The same for one report of several in a document: an inactive painter is begun on device
    /// and left active; on an active one the report starts on a new page. Ending the painter ends
    /// the document.
    int render(QPagedPaintDevice& device, QPainter& painter);
    /// Paints one page of pages (as layOut() gives them) for a screen: device units come from the
    /// painter's device, a zoom from the painter's transform; the origin is the paper's corner.
    /// Throws like render().
    void paintScreenPage(QPainter& painter, const QList<ReportPage>& pages, int index);

private:
    struct Scale
    {
        double x = 1;
        double y = 1;
    };

    /// How a one-line text is drawn into a width: scaled down, and wrapped when scaling to the
    /// smallest size is not enough.
    struct Fit
    {
        double scale = 1;
        bool wrap = false;
    };

    void checkFields() const;
    static Fit fitText(const QPainter& painter, const QFont& font, double width, const QString& text,
                       Qt::Alignment alignment);
    void paintPage(QPainter& painter, const ReportPage& page, int number, int count);
    void paintObject(QPainter& painter, const ReportObject& object, QPointF originMm, int row, int number, int count);
    void paintText(QPainter& painter, const ReportObject& object, const QRectF& rect, const QString& text);
    void paintPicture(QPainter& painter, const ReportObject& object, const QRectF& rect, int row);
    QString textOf(const ReportObject& object, int row, int number, int count) const;
    QRectF toDevice(const QRectF& mm) const;
    double pixelsToDevice(double pixels) const { return pixels / 96.0 * m_scale.x * 25.4; }

    const ReportTemplate& m_report;
    const ReportRows& m_rows;
    QDate m_reportDate;
    Scale m_scale; // device units per millimetre
};
