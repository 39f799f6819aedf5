/*
 * Presents test labels as report rows and builds the matching template. Each report row holds one
 * label per column. A name such as "PRUEFER2" is split into the field and its 0-based column, and
 * the label used is row * columns + column. Texts come straight from the label, while the QR
 * picture is rendered once per device ID as a PNG and cached. The template places a code and five
 * text lines in every label column, and exportLabelsPdf renders it into a PdfDocument and saves
 * it.
 */
#include "reports/LabelSheet.h"

#include "reports/PdfDocument.h"
#include "reports/QrCode.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {
// The order of the text lines on a label, top to bottom; the first line prints larger.
const QStringList kTextFields = {"ID", "GEPRUEFT", "NAECHSTE", "PRUEFER", "NEHMER"};
const QString kCodeField = QStringLiteral("QR");
// The renderer scales pictures smoothly; modules of many pixels keep their edges sharp.
constexpr int kPixelsPerModule = 12;
// Room around the code and the texts, so nothing is cut where a label printer's feed wanders.
constexpr double kEdgeMm = 1.5;
constexpr double kCodeSideMm = 25;

struct FieldName
{
    QString field;
    int column = -1; // 0-based
};

/// "NAECHSTE2" is the field "NAECHSTE" of the second label of a row.
std::optional<FieldName> splitFieldName(const QString& reportName)
{
    // The number must be one or two digits and cannot start with 0, so columns 1 to 99 match while
    // "ID0" and "ID100" do not.
    static const QRegularExpression pattern("^([A-Z]+)([1-9][0-9]?)$");
    const QRegularExpressionMatch match = pattern.match(reportName);
    if (!match.hasMatch())
        return std::nullopt;
    return FieldName{match.captured(1), match.captured(2).toInt() - 1};
}
}

LabelSheetRows::LabelSheetRows(QList<TestLabel> labels, LabelLayout layout)
    : m_labels(std::move(labels))
    , m_columns(labelGeometry(layout).columns)
{ }

int LabelSheetRows::rowCount() const
{
    // Rounds up: 25 labels in 3 columns need 9 rows, and the last row holds one label.
    return int((m_labels.size() + m_columns - 1) / m_columns);
}

const TestLabel* LabelSheetRows::labelOf(int row, const QString& reportName, QString* field) const
{
    const std::optional<FieldName> name = splitFieldName(reportName);
    // A column beyond the layout's count is refused before the label index is formed; field is set
    // only past this check.
    if (!name || name->column >= m_columns || row < 0)
        return nullptr;
    *field = name->field;
    const int index = row * m_columns + name->column;
    // The last row may be partly empty, and its missing labels print nothing.
    if (index >= m_labels.size())
        return nullptr;
    return &m_labels[index];
}

bool LabelSheetRows::offers(const QString& reportName) const
{
    const std::optional<FieldName> name = splitFieldName(reportName);
    // Only known field names in existing columns are offered, whatever the number of labels, so
    // the empty cells of the last row are still fields of the report.
    return name && name->column < m_columns && (kTextFields.contains(name->field) || name->field == kCodeField);
}

QString LabelSheetRows::text(int row, const QString& reportName) const
{
    QString field;
    const TestLabel* label = labelOf(row, reportName, &field);
    if (!label)
        return {};
    if (field == "ID")
        return label->deviceId;
    if (field == "GEPRUEFT")
        return label->testedLine();
    if (field == "NAECHSTE")
        return label->nextLine();
    if (field == "PRUEFER")
        return label->inspector;
    if (field == "NEHMER")
        return label->contractor;
    return {};
}

QByteArray LabelSheetRows::bytes(int row, const QString& reportName) const
{
    QString field;
    const TestLabel* label = labelOf(row, reportName, &field);
    if (!label || field != kCodeField || label->deviceId.isEmpty())
        return {};
    // The cache is keyed by device ID, so labels of the same device share one image; it is mutable
    // because bytes() is const.
    auto it = m_codes.find(label->deviceId);
    if (it == m_codes.end()) {
        const QImage code = qrCodeImage(label->deviceId);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Fast, unfiltered scaling turns each module into a 12 × 12 block of identical pixels.
        code.scaled(code.size() * kPixelsPerModule, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(&buffer, "PNG");
        it = m_codes.insert(label->deviceId, png);
    }
    return *it;
}

ReportTemplate labelSheetTemplate(LabelLayout layout)
{
    using R = ReportObject;
    const LabelGeometry geometry = labelGeometry(layout);
    ReportTemplate report;
    report.title = QStringLiteral("Prüfetiketten");
    if (layout == LabelLayout::A4Sheet)
        report.pageSize = QPageSize::A4;
    else
        report.customPaperMm = geometry.paperMm;
    const QSizeF label = geometry.labelMm;
    const QPointF origin = geometry.originMm;
    // The margins frame exactly the label grid. For A4 they are left 0, top 0.5, right 210 − 3 ×
    // 70 = 0 and bottom 297 − 0.5 − 8 × 37 = 0.5.
    report.marginsMm
        = QMarginsF(origin.x(), origin.y(), geometry.paperMm.width() - origin.x() - geometry.columns * label.width(),
                    geometry.paperMm.height() - origin.y() - geometry.rows * label.height());

    // The code is at most 25 mm and fits the label height less both edges: on A4, 37 − 3 = 34
    // keeps 25 mm, and on the roll, 29 − 3 = 26 keeps 25 mm as well.
    const double side = std::min(kCodeSideMm, label.height() - 2 * kEdgeMm);
    const double textLeft = kEdgeMm + side + 1;
    const double textWidth = label.width() - textLeft - kEdgeMm;
    // The five lines share the height between the edges: (37 − 3) / 5 = 6.8 mm each on A4.
    const double lineHeight = (label.height() - 2 * kEdgeMm) / 5;
    report.dataBand.heightMm = label.height();
    for (int column = 0; column < geometry.columns; ++column) {
        const QString number = QString::number(column + 1);
        const double left = column * label.width();
        // Every column's objects sit in the same data band, shifted by the label width and named
        // with the column number.
        report.dataBand.objects << R::picture({left + kEdgeMm, (label.height() - side) / 2, side, side}, "QR" + number);
        for (int line = 0; line < kTextFields.size(); ++line) {
            const QRectF frame(left + textLeft, kEdgeMm + line * lineHeight, textWidth, lineHeight);
            report.dataBand.objects << R::field(frame, kTextFields[line] + number).sized(line == 0 ? 17 : 12);
        }
    }
    return report;
}

int exportLabelsPdf(const QList<TestLabel>& labels, LabelLayout layout, const QString& path)
{
    // An empty label list is refused before any document is created.
    if (labels.isEmpty())
        throw std::runtime_error(
            QString("Die Datei \"%1\" wird nicht geschrieben: es gibt kein geprüftes Gerät für ein Etikett.")
                .arg(path)
                .toStdString());
    PdfDocument document(QStringLiteral("Prüfetiketten"));
    const int pages = document.add(labelSheetTemplate(layout), LabelSheetRows(labels, layout), QDate::currentDate());
    document.save(path);
    return pages;
}
