/*
 * Builds the two report links: the protocol link offers only the listed fields, fifteen of them
 * under display names of their own, while the summary link offers every field of its data set
 * under its field name.
 */
#include "reports/ReportLinks.h"

ReportDataLink protocolReportLink(DataSet& protocolReport)
{
    const QHash<QString, QString> displayNames = {
        {"Geräte_ID", "PID"},         {"Gerätebezeichnung", "GERAETEBEZ"},
        {"Seriennummer", "SERIENNR"}, {"Gerätetyp", "TYP"},
        {"Hersteller", "HERSTELLER"}, {"Nennstrom", "NENNI"},
        {"Nennleistung", "NENNPWR"},  {"Nennspannung", "NENNU"},
        {"Prüfdatum", "PDATUM"},      {"Norm", "NORM"},
        {"Schutzklasse", "KLASSE"},   {"nächste Prüfung", "NEXT"},
        {"Ser.-Prüfger.", "PSERNR"},  {"Prüfer", "NACHNAME1"},
        {"P-Ergebnis", "ERGTXT"},
    };
    // Offered under their field names; any protocol field in neither list stays hidden from the
    // report.
    const QStringList ownNames
        = {"PRGWERT", "PRMESS",    "PRMWERT", "PRZUSATZ", "PRZUSATZ1", "PSTEP",    "GEBER",  "PAUFTRAGNR",
           "ERGWERT", "N_STRASSE", "N_TEL",   "N_MAIL",   "FIRMA",     "FIRMAORT", "N_LOGO", "PCOMMENT"};
    return ReportDataLink(protocolReport, displayNames, ownNames);
}

ReportDataLink summaryReportLink(DataSet& summaryReport)
{
    return ReportDataLink(summaryReport);
}
