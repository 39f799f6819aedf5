/*
 * Adapts a protocol sheet to the report's row interface. A report name is looked up first among
 * the per-row text fields, held as member pointers into ProtocolRow, and otherwise mapped to a
 * header key. Some header keys appear under German display names and ten under their own names.
 * Header values are the same whatever row is asked for.
 */
#include "reports/ProtocolSheetRows.h"

#include "data/FieldText.h"

#include <QHash>
#include <QLocale>

namespace {
using RowText = QString ProtocolRow::*;

// Member pointers let text read the named column from whichever row it is asked for.
const QHash<QString, RowText>& rowFields()
{
    static const QHash<QString, RowText> fields = {
        {"PSTEP", &ProtocolRow::PSTEP},         {"PRMESS", &ProtocolRow::PRMESS},
        {"PRMWERT", &ProtocolRow::PRMWERT},     {"PRZUSATZ", &ProtocolRow::PRZUSATZ},
        {"PRZUSATZ1", &ProtocolRow::PRZUSATZ1}, {"PRGWERT", &ProtocolRow::PRGWERT},
    };
    return fields;
}

// Report name → header field.
const QHash<QString, QString>& headerFields()
{
    static const QHash<QString, QString> fields = [] {
        QHash<QString, QString> names = {
            {"Geräte_ID", "PID"},         {"Gerätebezeichnung", "GERAETEBEZ"},
            {"Seriennummer", "SERIENNR"}, {"Gerätetyp", "TYP"},
            {"Hersteller", "HERSTELLER"}, {"Nennstrom", "NENNI"},
            {"Nennleistung", "NENNPWR"},  {"Nennspannung", "NENNU"},
            {"Prüfdatum", "PDATUM"},      {"Norm", "NORM"},
            {"Schutzklasse", "KLASSE"},   {"nächste Prüfung", "NEXT"},
            {"Ser.-Prüfger.", "PSERNR"},  {"Prüfer", "NACHNAME1"},
            {"P-Ergebnis", "ERGTXT"},     {"Prüfnorm", "HEADING"},
            {"Prüfsiegel", "SEALTEXT"},
        };
        // These keys are offered under their own names, so each maps to itself.
        for (const char* own : {"GEBER", "PAUFTRAGNR", "ERGWERT", "N_STRASSE", "N_TEL", "N_MAIL", "FIRMA", "FIRMAORT",
                                "N_LOGO", "PCOMMENT"})
            names.insert(own, own);
        return names;
    }();
    return fields;
}
}

ProtocolSheetRows::ProtocolSheetRows(ProtocolSheet sheet)
    : m_sheet(std::move(sheet))
{ }

int ProtocolSheetRows::rowCount() const
{
    return int(m_sheet.rows.size());
}

bool ProtocolSheetRows::offers(const QString& reportName) const
{
    return rowFields().contains(reportName) || headerFields().contains(reportName);
}

QString ProtocolSheetRows::text(int row, const QString& reportName) const
{
    // A name absent from the row map yields a null member pointer, so control falls through to the
    // header lookup.
    if (const RowText field = rowFields().value(reportName)) {
        // A row outside 0 to rowCount()-1 gives an empty text rather than an out-of-range access.
        return row >= 0 && row < rowCount() ? m_sheet.rows[size_t(row)].*field : QString();
    }
    const QVariant value = m_sheet.header.value(headerFields().value(reportName));
    // Numbers with the separators of the user's locale, like the values of the rows.
    return value.isNull() ? QString() : fieldText(value, QLocale());
}

QByteArray ProtocolSheetRows::bytes(int, const QString& reportName) const
{
    // The row is ignored: bytes come only from header fields, such as the logo.
    return m_sheet.header.value(headerFields().value(reportName)).toByteArray();
}
