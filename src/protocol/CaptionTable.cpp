/*
 * Holds the protocol captions as a fixed table of six rows by eight slots of string views and
 * returns them as QString. groupCaption reads the German row at the group's slot.
 */
#include "protocol/CaptionTable.h"

#include <QStringView>

#include <array>

namespace {
// Row order: German, German again, English, French, Italian, Dutch. The first two slots are
// German in every row.
constexpr std::array<std::array<QStringView, CaptionTable::SlotCount>, CaptionTable::RowCount> kCaptions{{
    {u"Sichtkontrolle", u"Messergebnisse", u"Funktionstest", u"Prüfschritt", u"Messung", u"Messwert", u"Messzusatz",
     u"Grenzwert"},
    {u"Sichtkontrolle", u"Messergebnisse", u"Funktionstest", u"Prüfschritt", u"Messung", u"Messwert", u"Messzusatz",
     u"Grenzwert"},
    {u"Sichtkontrolle", u"Messergebnisse", u"Funktion test", u"Test step", u"Measure", u"Measurement",
     u"Additional measurement", u"Limit"},
    {u"Sichtkontrolle", u"Messergebnisse", u"test de fonctionnement", u"l'étape de test", u"Mesure", u"Lecture",
     u"Mesure supplémentaire", u"Limite"},
    {u"Sichtkontrolle", u"Messergebnisse", u"test di funzionamente", u"fase i test", u"misurazione", u"lettura",
     u"misura supplementare", u"limitare"},
    {u"Sichtkontrolle", u"Messergebnisse", u"Functie test", u"Teststap", u"Maat", u"Metingwaard", u"Metingwaard toeg.",
     u"Grenswaard"},
}};

// Row 0 is German, and group captions are taken only from it.
constexpr int kProtocolCaptionRow = 0;
}

QString CaptionTable::groupCaption(Group group)
{
    // The Group values 0 to 2 are the slots of the three group captions.
    return caption(kProtocolCaptionRow, static_cast<int>(group));
}

QString CaptionTable::caption(int row, int slot)
{
    // A row or slot out of range gives an empty string instead of reading past the table;
    // caption(6, 0) and caption(0, 8) are both empty.
    if (row < 0 || row >= RowCount || slot < 0 || slot >= SlotCount)
        return {};
    return kCaptions[row][slot].toString();
}
