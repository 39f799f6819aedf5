/*
 * Builds report rows from a select in one pass. Data-band fields become per-row texts, packed into
 * one UTF-8 byte array with end offsets. Fields of the other bands keep only the first row's text
 * or blob. text() finds a row field's slot as row times field count plus field index, and other
 * names fall back to the first-row tables. bytes() always answers from the first row.
 */
#include "reports/CompactReportRows.h"

#include "data/FieldText.h"
#include "data/SelectedRows.h"
#include "data/SqlStatement.h"
#include "reports/ReportTemplate.h"

#include <QLocale>

namespace {
// Numbers as the grids show them, with the separators of the user's locale.
QString printed(const QVariant& value, const QLocale& locale)
{
    return value.isNull() ? QString() : fieldText(value, locale);
}

// Collects the distinct non-empty field names the objects reference, in the order first seen.
QStringList fieldsOf(const QList<ReportObject>& objects)
{
    QStringList names;
    for (const ReportObject& object : objects) {
        if (const QString name = object.referencedField(); !name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}
}

CompactReportRows::CompactReportRows(const ReportTemplate& report, SelectedRows& rows, Database& db)
{
    const RowLayout& layout = rows.layout();
    const QLocale locale;
    QList<int> rowColumns;
    // Data-band fields missing from the select's layout are dropped, so they are not offered and
    // m_rowFields stays in step with rowColumns.
    for (const QString& name : fieldsOf(report.dataBand.objects)) {
        if (const int column = layout.indexOf(name); column >= 0) {
            m_rowFields << name;
            rowColumns << column;
        }
    }
    QStringList elsewhere;
    for (const QList<ReportObject>* objects : {&report.pageObjects, &report.closingObjects, &report.pageHeader.objects,
                                               &report.titleBand.objects, &report.pageFooter.objects})
        elsewhere += fieldsOf(*objects);

    while (rows.next()) {
        // The fields of the other bands are captured only while the first row is read. Blob fields
        // are read from the database through the stored value, and a null blob gives empty bytes.
        if (m_rowCount == 0) {
            for (const QString& name : elsewhere) {
                const int column = layout.indexOf(name);
                if (column < 0)
                    continue;
                const QVariant value = rows.value(column);
                if (layout.field(column).isBlob())
                    m_firstRowBytes.insert(name, value.isNull() ? QByteArray() : blobs::read(db, value.toByteArray()));
                else
                    m_firstRowTexts.insert(name, printed(value, locale));
            }
        }
        // Each row appends exactly one text per data-band field, which the slot arithmetic in
        // text() relies on.
        for (const int column : rowColumns) {
            m_texts += printed(rows.value(column), locale).toUtf8();
            m_ends.push_back(m_texts.size());
        }
        ++m_rowCount;
    }
    // Without rows the fields outside the data band are offered, and empty.
    for (const QString& name : elsewhere) {
        const int column = layout.indexOf(name);
        // Once any row was read, the first-row tables are already filled and nothing here changes
        // them.
        if (column < 0 || m_rowCount > 0)
            continue;
        if (layout.field(column).isBlob())
            m_firstRowBytes.insert(name, {});
        else
            m_firstRowTexts.insert(name, {});
    }
    // Releases the spare capacity left over from the appends.
    m_texts.squeeze();
    m_ends.shrink_to_fit();
}

bool CompactReportRows::offers(const QString& reportName) const
{
    return m_rowFields.contains(reportName) || m_firstRowTexts.contains(reportName)
        || m_firstRowBytes.contains(reportName);
}

QString CompactReportRows::text(int row, const QString& reportName) const
{
    const qsizetype field = m_rowFields.indexOf(reportName);
    if (field < 0)
        return m_firstRowTexts.value(reportName);
    if (row < 0 || row >= m_rowCount)
        return {};
    // With 3 row fields, field 1 of row 2 is slot 7. Its text runs from m_ends[6] to m_ends[7],
    // and slot 0 starts at byte 0.
    const std::size_t at = std::size_t(row) * std::size_t(m_rowFields.size()) + std::size_t(field);
    const qsizetype begin = at == 0 ? 0 : m_ends[at - 1];
    return QString::fromUtf8(m_texts.constData() + begin, m_ends[at] - begin);
}

// The row is ignored because only the first row's bytes are kept.
QByteArray CompactReportRows::bytes(int, const QString& reportName) const
{
    return m_firstRowBytes.value(reportName);
}
