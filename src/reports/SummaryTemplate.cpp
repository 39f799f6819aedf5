/*
 * Builds the landscape layout of the summary report from three bands: a page header with logo,
 * title, date and a framed row of column captions; a five-millimetre data band with one field per
 * summary column; and a footer with the contractor's address and "Seite x von y". summaryTemplate
 * puts the bands together with the page settings. The bands are built independently and share only
 * the column grid, so each caption and its data cell must keep the same x and width for the
 * columns to line up.
 */
#include "reports/SummaryTemplate.h"

#include "reports/ReportColours.h"

namespace {
using R = ReportObject;

// Point size for the captions and data cells; only the title is larger, at 24.
constexpr double kSmallFont = 11;

ReportBand pageHeader()
{
    ReportBand band;
    band.heightMm = 28;
    QList<ReportObject>& o = band.objects;
    // Coordinates are millimetres as {x, y, width, height}; 277 mm is the 297 mm width of
    // landscape A4 less 10 mm on either side.
    o << R::rectangle({0, 0, 277, 27});
    // The filled strip from 20 to 27 mm lies behind the caption row, which is placed at y 21.
    o << R::rectangle({0, 20, 277, 7}).filled(reportcolours::activeBorder);
    o << R::picture({3, 3, 21, 13}, "N_LOGO");
    o << R::label({205, 4, 69, 8}, "Übersicht Protokolle").sized(24).aligned(Qt::AlignRight);
    o << R::label({205, 14, 25, 5}, "Datum:").aligned(Qt::AlignRight);
    o << R::reportDate({230, 14, 42, 5});

    struct Header
    {
        double x;
        double width;
        const char* text;
    };
    // Each caption ends where its data cell ends: "Geräte-ID" runs from 1 to 24, PID from 0 to 24,
    // and "Prüfdatum" spans 183 to 205, as PR_DAT does.
    const Header headers[]
        = {{1, 23, "Geräte-ID"},   {24, 27, "Seriennummer"}, {51, 35, "Ort"},        {86, 35, "Gerätebezeichnung"},
           {121, 31, "Gerätetyp"}, {152, 31, "Hersteller"},  {183, 22, "Prüfdatum"}, {205, 24, "nächste Prüfung"},
           {229, 30, "Prüfer"},    {259, 18, "Ergebnis"}};
    for (const Header& h : headers)
        o << R::label({h.x, 21, h.width, 5}, QString::fromUtf8(h.text)).sized(kSmallFont).withFrame();
    return band;
}

ReportBand dataBand()
{
    ReportBand band;
    band.heightMm = 5;
    struct Cell
    {
        double x;
        double width;
        const char* field;
    };
    const Cell cells[]
        = {{0, 24, "PID"},       {24, 27, "SERNR"},   {51, 35, "S_ORT"},    {86, 35, "GER_BEZ"},   {121, 31, "GER_TYP"},
           {152, 31, "GER_HER"}, {183, 22, "PR_DAT"}, {205, 24, "PR_NDAT"}, {229, 30, "PR_PRUEF"}, {259, 18, "PR_ERG"}};
    for (const Cell& c : cells) {
        ReportObject cell = R::field({c.x, 0, c.width, 5}, c.field).sized(kSmallFont);
        // Every data cell is framed except PR_NDAT.
        cell.framed = QLatin1String(c.field) != QLatin1String("PR_NDAT");
        band.objects << cell;
    }
    return band;
}

ReportBand pageFooter()
{
    ReportBand band;
    band.heightMm = 33;
    QList<ReportObject>& o = band.objects;
    o << R::rectangle({0, 0, 277, 32});
    o << R::label({2, 0, 87, 5}, "Auftragnehmer:");
    o << R::field({2, 7, 87, 5}, "N_NAME") << R::field({2, 12, 87, 5}, "N_STRASSE");
    o << R::field({2, 17, 12, 5}, "N_PLZ") << R::field({13, 17, 74, 5}, "N_ORT");
    o << R::label({2, 22, 11, 5}, "Tel.:") << R::field({13, 22, 77, 5}, "N_TEL");
    o << R::label({2, 27, 11, 5}, "Mail:") << R::field({13, 27, 106, 5}, "N_MAIL");
    // The page number ends at 240 mm; it may grow to the left for long reports.
    o << R::label({223, 27, 12, 5}, "Seite:") << R::pageNumber({231, 27, 9, 5}).aligned(Qt::AlignRight)
      << R::label({241, 27, 8, 5}, "von") << R::pageCount({249, 27, 12, 5});
    return band;
}
}

ReportTemplate summaryTemplate()
{
    ReportTemplate t;
    t.title = "Übersicht Protokolle";
    t.orientation = QPageLayout::Landscape;
    t.marginsMm = {10, 25, 10, 10};
    t.pageHeader = pageHeader();
    t.dataBand = dataBand();
    t.pageFooter = pageFooter();
    return t;
}
