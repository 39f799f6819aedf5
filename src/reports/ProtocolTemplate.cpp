/*
 * Builds the protocol report layout in millimetres from labels, fields, lines, rectangles and a
 * picture. The title band holds the logo, the standard heading, the customer and a three-part
 * table of device and test values, and it ends in the step table's column headings. The data band
 * has one framed line per protocol row, and the footer holds contractor, date and signature. Field
 * names are the report names that ProtocolSheetRows offers, and the helpers keep the three table
 * parts on shared columns.
 */
#include "reports/ProtocolTemplate.h"

#include "reports/ReportColours.h"

namespace {
using R = ReportObject;

// Left, middle and right part of the title band's table: caption column and value column.
constexpr double kLeftCaption = 1, kLeftValue = 33, kLeftEnd = 58;
// Each part's value column ends one millimetre before the next part's caption (58 to 59, 115 to
// 116), and the right part ends at 180, the width of the frames.
constexpr double kMiddleCaption = 59, kMiddleValue = 86, kMiddleEnd = 115;
constexpr double kRightCaption = 116, kRightValue = 157, kRightEnd = 180;
// Table rows sit at y 27, 33, 39 and 45, then 52 and 58, so this height leaves at least a
// millimetre between them.
constexpr double kRowHeight = 5;
// The result is printed larger than the other values; it starts early enough for "nicht bestanden".
constexpr double kResultValue = 140;

// Caption and value abut. In the left part, for example, the caption runs from 1 to 33 (32 mm) and
// the value from 33 to 58 (25 mm).
QList<ReportObject> captionAndValue(double captionX, double valueX, double endX, double y, const QString& caption,
                                    const QString& field)
{
    return {R::label({captionX, y, valueX - captionX, kRowHeight}, caption),
            R::field({valueX, y, endX - valueX, kRowHeight}, field)};
}

// A rated value: caption, the number right-aligned, then its unit.
QList<ReportObject> ratedValue(double captionX, double valueX, double endX, double unitWidth, double y,
                               const QString& caption, const QString& field, const QString& unit)
{
    // The unit takes the last unitWidth of the part. For Nennleistung, 180 - 11 = 169, so the
    // number is right-aligned in 157 to 169 and "W/VA" fills 169 to 180.
    const double unitX = endX - unitWidth;
    return {R::label({captionX, y, valueX - captionX, kRowHeight}, caption),
            R::field({valueX, y, unitX - valueX, kRowHeight}, field).aligned(Qt::AlignRight),
            R::label({unitX, y, unitWidth, kRowHeight}, unit)};
}

// The headings at the band's foot use the same x ranges as dataBand's fields (0–40, 40–80, 80–100,
// 100–121, 121–144, 144–169), so the values line up under them.
ReportBand titleBand()
{
    ReportBand band;
    band.heightMm = 76;
    QList<ReportObject>& o = band.objects;
    o << R::picture({3, 2, 29, 12}, "N_LOGO");
    // The thick line and the centred heading share x 48 and the width 99, with the line just above
    // the text.
    o << R::line({48, 11.5}, 99).lineWidth(1.5);
    o << R::field({48, 12, 99, 6}, "Prüfnorm").sized(16).aligned(Qt::AlignHCenter);

    o << R::label({1, 21, 20, kRowHeight}, "Kunde:") << R::field({21, 21, 106, kRowHeight}, "GEBER");
    // This frame spans y 26 to 51 and encloses the rows from 27 to 45; the rows at 52 and 58 lie
    // below it.
    o << R::rectangle({0, 26, 180, 25});

    o << captionAndValue(kLeftCaption, kLeftValue, kLeftEnd, 27, "Auftragsnummer:", "PAUFTRAGNR")
      << captionAndValue(kMiddleCaption, kMiddleValue, kMiddleEnd, 27, "Geräte-ID:", "Geräte_ID")
      << captionAndValue(kRightCaption, kRightValue, kRightEnd, 27, "Seriennummer:", "Seriennummer");
    o << captionAndValue(kLeftCaption, kLeftValue, kLeftEnd, 33, "Gerätebezeichnung:", "Gerätebezeichnung")
      << captionAndValue(kMiddleCaption, kMiddleValue, kMiddleEnd, 33, "Gerätetyp:", "Gerätetyp")
      << captionAndValue(kRightCaption, kRightValue, kRightEnd, 33, "Schutzklasse:", "Schutzklasse");
    o << ratedValue(kLeftCaption, kLeftValue, kLeftEnd, 6, 39, "Nennspannung:", "Nennspannung", "V")
      << ratedValue(kMiddleCaption, kMiddleValue, kMiddleEnd, 6, 39, "Nennstrom:", "Nennstrom", "A")
      << ratedValue(kRightCaption, kRightValue, kRightEnd, 11, 39, "Nennleistung:", "Nennleistung", "W/VA");
    o << captionAndValue(kLeftCaption, kLeftValue, kLeftEnd, 45, "Prüfung nach:", "Norm")
      << R::label({kMiddleCaption, 45, kMiddleEnd - kMiddleCaption, kRowHeight}, "verw. Prüfgerät:")
      << captionAndValue(kRightCaption, kRightValue, kRightEnd, 45, "Seriennummer Prüfgerät:", "Ser.-Prüfger.");
    o << captionAndValue(kLeftCaption, kLeftValue, kLeftEnd, 52, "Prüfdatum:", "Prüfdatum")
      << captionAndValue(kMiddleCaption, kMiddleValue, kMiddleEnd, 52, "nächste Prüfung:", "nächste Prüfung");
    // The result row is 6 mm high at size 16. The value starts at kResultValue and so gets 180 -
    // 140 = 40 mm.
    o << captionAndValue(kLeftCaption, kLeftValue, kLeftEnd, 58, "Prüfer:", "Prüfer")
      << R::label({kRightCaption, 58, kResultValue - kRightCaption, 6}, "Prüfergebnis:")
      << R::field({kResultValue, 58, kRightEnd - kResultValue, 6}, "P-Ergebnis").sized(16);

    o << R::line({0, 66}, 180);
    // The shaded strip from 67 to 75 lies behind the headings at 68.5.
    o << R::rectangle({0, 67, 180, 8}).filled(reportcolours::activeBorder);
    o << R::label({0, 68.5, 40, kRowHeight}, "Prüfschritt") << R::label({40, 68.5, 40, kRowHeight}, "Messung")
      << R::label({80, 68.5, 20, kRowHeight}, "Messwert").aligned(Qt::AlignRight)
      << R::label({100, 68.5, 21, kRowHeight}, "M-Zusatz").aligned(Qt::AlignRight)
      << R::label({121, 68.5, 23, kRowHeight}, "M-Zusatz1").aligned(Qt::AlignRight)
      << R::label({144, 68.5, 25, kRowHeight}, "Grenzwert").aligned(Qt::AlignRight);
    return band;
}

ReportBand dataBand()
{
    ReportBand band;
    band.heightMm = 6;
    // Each field starts one millimetre into the 6 mm band and is 5 mm high, leaving a millimetre
    // between successive rows.
    band.objects = {
        R::field({1, 1, 39, 5}, "PSTEP").withFrame(),
        R::field({40, 1, 40, 5}, "PRMESS").withFrame(),
        R::field({80, 1, 20, 5}, "PRMWERT").withFrame().aligned(Qt::AlignRight),
        R::field({100, 1, 21, 5}, "PRZUSATZ").withFrame().aligned(Qt::AlignRight),
        R::field({121, 1, 23, 5}, "PRZUSATZ1").withFrame().aligned(Qt::AlignRight),
        R::field({144, 1, 25, 5}, "PRGWERT").withFrame().aligned(Qt::AlignRight),
    };
    return band;
}

ReportBand pageFooter()
{
    ReportBand band;
    band.heightMm = 31;
    QList<ReportObject>& o = band.objects;
    o << R::rectangle({0, 0, 180, 30});
    o << R::label({2, 0.5, 75, 4.5}, "Auftragnehmer:");
    const QStringList contractor = {"FIRMA", "N_STRASSE", "FIRMAORT", "N_TEL", "N_MAIL"};
    for (int i = 0; i < contractor.size(); ++i)
        o << R::field({2, 5.0 + 4 * i, 75, 4}, contractor[i]).sized(11);

    o << R::reportDate({79, 8, 34, 10}).filled(reportcolours::lightGrey).aligned(Qt::AlignHCenter);
    o << R::line({79, 20}, 34) << R::label({79, 22, 34, 5}, "Datum");
    // An empty grey label gives the signature box, matching the grey date box beside it.
    o << R::label({117, 8, 56, 10}, {}).filled(reportcolours::lightGrey);
    o << R::line({117, 20}, 56) << R::label({117, 22, 56, 5}, "Unterschrift");
    o << R::field({79, 26, 94, 3.5}, "Prüfsiegel").sized(9).aligned(Qt::AlignRight);
    return band;
}
}

ReportTemplate protocolTemplate()
{
    ReportTemplate t;
    t.title = "Prüfprotokoll für elektrische Geräte";
    t.pageObjects = {
        R::label({0, 3, 190, 8}, t.title).sized(24).aligned(Qt::AlignHCenter),
        R::rectangle({0, -1, 180, 20}),
    };
    // The remarks box is 20 mm high and wraps its text, starting under its caption at 219.
    t.closingObjects = {
        R::label({-1, 212, 25, 5}, "Bemerkungen:"),
        R::field({-1, 219, 177, 20}, "PCOMMENT").filled(reportcolours::scrollBar).withFrame().wrapped(),
    };
    t.continuationTopMm = 20;
    t.titleBand = titleBand();
    t.dataBand = dataBand();
    t.pageFooter = pageFooter();
    return t;
}
