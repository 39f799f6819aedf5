/*
 * Holds the compile-time tables behind Lang: the numbered text list, the visual-inspection item
 * table and the result words per language. Each accessor range-checks its number or index with
 * inRange and returns an empty QString rather than reading outside an array, so callers can test
 * isEmpty() instead of guarding indices. Text-list entries 26 to 33 are the item-table views
 * themselves, so the text list and the item table always return the same characters. Every
 * accessor returns a fresh QString made from a view into static data, and nothing here is ever
 * written after compilation.
 */
#include "protocol/Lang.h"

#include <QStringView>

#include <array>

namespace {
// Fixed-width fields of 21 characters; the last one is a character shorter, but only the first
// entry of each pair reaches a protocol.
constexpr std::array<QStringView, Lang::ItemTableSize> kItemTable{
    u"Gehäuse              ", u"Gehäuse              ", u"Anschlussleitung     ", u"Anschlussleitung     ",
    u"Aufschriften         ", u"Aufschriften         ", u"sonst. Teile         ", u"sonst. Teile        ",
};

// Holds TextCount entries, and the trailing comment on each one is its entry number. The values of
// Lang::Text are these numbers, so inserting or deleting an entry moves the text under every later
// role. Some words appear twice with different padding: entries 42 to 48 end in two blanks, while
// 126 to 132 hold the same words bare. The Text roles MainsVoltage to MainsFrequency point at the
// padded set. For example, Text::Current is 43, which reads index 42 and gives "Strom  ". Entries
// 63 and 64 repeat 24 and 25, and 145 repeats 1.
constexpr std::array<QStringView, Lang::TextCount> kTextList{
    u"Hinweis", // 1
    u"Im folgendem Dialog bitte das Zielverzeichnis wählen.\nWird die Datendatei mit gleichem Namen in das gleiche "
    u"Verzeichnis \ngeschrieben, kann es zur Zerstörung der Datendatei führen!",                                  // 2
    u"Datei wurde erfolgreich übertragen.",                                                                       // 3
    u"Datei wurde nicht gespeichert!",                                                                            // 4
    u"Das Laufwerk ist eventuell Schreibgeschützt.",                                                              // 5
    u"Es wurden ",                                                                                                // 6
    u" Datensätze in die\nDatei: '",                                                                              // 7
    u"' übertragen.",                                                                                             // 8
    u"Kunde nicht vorhanden! Neu anlegen?",                                                                       // 9
    u"Sie haben nichts markiert!",                                                                                // 10
    u"Sie haben das Protokoll nicht gespeichert!\nWollen Sie es noch speichern?",                                 // 11
    u"Sie haben das Protokoll nicht gedruckt!\nWollen Sie es noch drucken?",                                      // 12
    u"Sie haben das Protokoll nicht gedruckt und nicht gespeichert!\nWollen Sie es noch drucken oder speichern?", // 13
    u"Fehler",                                                                                                    // 14
    u"Kein gültiger Suchbegriff",                                                                                 // 15
    u"Im Text für die Suchbedingung  sind nur Buchstaben zulässig, keine Zahlen und Sonderzeichen.",              // 16
    u"Bestätigung",                                                                                               // 17
    u"Markierten Datensatz übernehmen?",                                                                          // 18
    u"Keine weiteren Datensätze gefunden.",                                                                       // 19
    u"Sind Sie sicher, dass Sie die Liste drucken wollen?",                                                       // 20
    u"Drucken",                                                                                                   // 21
    u"Wollen Sie das Prüfdatum korrigieren? Drücken Sie OK.\n",                                                   // 22
    u"Mit Abbrechen wird das aktuelle Datum eingesetzt.",                                                         // 23
    u"Prüfung nicht OK!",                                                                                         // 24
    u"Prüfung OK!",                                                                                               // 25
    kItemTable[0],                                                                                                // 26
    kItemTable[1],                                                                                                // 27
    kItemTable[2],                                                                                                // 28
    kItemTable[3],                                                                                                // 29
    kItemTable[4],                                                                                                // 30
    kItemTable[5],                                                                                                // 31
    kItemTable[6],                                                                                                // 32
    kItemTable[7],                                                                                                // 33
    u"SK I  ",                                                                                                    // 34
    u"SK II ",                                                                                                    // 35
    u"SK III",                                                                                                    // 36
    u"SK Ie ",                                                                                                    // 37
    u"ISO= ja",                                                                                                   // 38
    u"ISO= nein",                                                                                                 // 39
    u"Messverfahren= differenz",                                                                                  // 40
    u"Messverfahren= direkt",                                                                                     // 41
    u"Netzspannung  ",                                                                                            // 42
    u"Strom  ",                                                                                                   // 43
    u"Wirkleistung  ",                                                                                            // 44
    u"Scheinleistung  ",                                                                                          // 45
    u"Blindleistung  ",                                                                                           // 46
    u"Leistungsfaktor  ",                                                                                         // 47
    u"Netzfrequenz  ",                                                                                            // 48
    u"Funktionstest   OK",                                                                                        // 49
    u"Funktionstest nicht OK",                                                                                    // 50
    u"Bild",                                                                                                      // 51
    u"Schutzleiterwiderstand",                                                                                    // 52
    u"Isolationswiderstand",                                                                                      // 53
    u"Ersatzgeräteableitstrom",                                                                                   // 54
    u"Ersatzableitstrom",                                                                                         // 55
    u"Geräteableitstrom",                                                                                         // 56
    u"Schutzleiterstrom",                                                                                         // 57
    u"Ersatzpatientenableitstrom",                                                                                // 58
    u"Berührungsstrom",                                                                                           // 59
    u"Patientenableitstrom (=)",                                                                                  // 60
    u"Patientenableitstrom (~)",                                                                                  // 61
    u"Ers.-Pat.-Ableit. m. Netz",                                                                                 // 62
    u"Prüfung nicht OK!",                                                                                         // 63
    u"Prüfung OK!",                                                                                               // 64
    u" ja  ",                                                                                                     // 65
    u" nein",                                                                                                     // 66
    u"differenz",                                                                                                 // 67
    u"direkt",                                                                                                    // 68
    u"mit Anschlussleitung",                                                                                      // 69
    u"ohne Anschlussleitung",                                                                                     // 70
    u"nur Anschlussleitung",                                                                                      // 71
    u"SELV",                                                                                                      // 72
    u"PELV",                                                                                                      // 73
    u"Taste TEST",                                                                                                // 74
    u"L - TEST",                                                                                                  // 75
    u"N - TEST",                                                                                                  // 76
    u"PRCD TEST IN/2",                                                                                            // 77
    u"PRCD TEST IN",                                                                                              // 78
    u"PRCD TEST 5IN",                                                                                             // 79
    u"PRCD TEST RAMPE",                                                                                           // 80
    u"PRCD Typ 2 - polig",                                                                                        // 81
    u"PRCD Typ 3 - polig",                                                                                        // 82
    u"PRCD Typ S",                                                                                                // 83
    u"Liste der geprüften Geräte",                                                                                // 84
    u"Liste der geprüften Geräte  (Fortsetzung)",                                                                 // 85
    u"ID-Nummer              VDE    SK   Funkt.  Prüfdatum",                                                      // 86
    u"Ger. Var.",                                                                                                 // 87
    u"Ger.-ID",                                                                                                   // 88
    u"VDE",                                                                                                       // 89
    u"SKL",                                                                                                       // 90
    u"Iso-Messung",                                                                                               // 91
    u"Messverf.",                                                                                                 // 92
    u"Typ Anw.-Teil",                                                                                             // 93
    u"Gehäuse OK",                                                                                                // 94
    u"Anschlussl. OK",                                                                                            // 95
    u"Aufschriften OK",                                                                                           // 96
    u"sonst. Teile OK",                                                                                           // 97
    u"Messung1",                                                                                                  // 98
    u"Messwert1",                                                                                                 // 99
    u"Messwert1 zus.",                                                                                            // 100
    u"Grenwert MW1",                                                                                              // 101
    u"Messung2",                                                                                                  // 102
    u"Messwert2",                                                                                                 // 103
    u"Messwert2 zus.",                                                                                            // 104
    u"Grenwert MW2",                                                                                              // 105
    u"Messung3",                                                                                                  // 106
    u"Messwert3",                                                                                                 // 107
    u"Messwert3 zus.",                                                                                            // 108
    u"Grenwert MW3",                                                                                              // 109
    u"Messung4",                                                                                                  // 110
    u"Messwert4",                                                                                                 // 111
    u"Messwert4 zus.",                                                                                            // 112
    u"Grenwert MW4",                                                                                              // 113
    u"Messung5",                                                                                                  // 114
    u"Messwert5",                                                                                                 // 115
    u"Messwert5 zus.",                                                                                            // 116
    u"Grenwert MW5",                                                                                              // 117
    u"Messung6",                                                                                                  // 118
    u"Messwert6",                                                                                                 // 119
    u"Messwert6 zus.",                                                                                            // 120
    u"Grenwert MW6",                                                                                              // 121
    u"Messung7",                                                                                                  // 122
    u"Messwert7",                                                                                                 // 123
    u"Messwert7 zus.",                                                                                            // 124
    u"Grenwert MW7",                                                                                              // 125
    u"Netzspannung",                                                                                              // 126
    u"Strom",                                                                                                     // 127
    u"Wirkleistung",                                                                                              // 128
    u"Scheinleistung",                                                                                            // 129
    u"Blindleistung",                                                                                             // 130
    u"Leistungsfaktor",                                                                                           // 131
    u"Netzfrequenz",                                                                                              // 132
    u"Funtiontest OK",                                                                                            // 133
    u"Kundennummer",                                                                                              // 134
    u"Prüfergebnis",                                                                                              // 135
    u"verw. Prüfgerät",                                                                                           // 136
    u"Prüfdatum",                                                                                                 // 137
    u"Prüfer",                                                                                                    // 138
    u"Seriennr. Prüfgerät",                                                                                       // 139
    u"0701-0702",                                                                                                 // 140
    u"EN 62353",                                                                                                  // 141
    u"VDE 0701-0702",                                                                                             // 142
    u"QX varia 1",                                                                                                // 143
    u"QX varia 1 med",                                                                                            // 144
    u"Hinweis",                                                                                                   // 145
    u"Dateiname:",                                                                                                // 146
    u"Dateityp:",                                                                                                 // 147
    u"ÖVE E 8701",                                                                                                // 148
    u"Datensatz nicht gefunden!",                                                                                 // 149
    u"Sie müssen Integer-Werte angeben. Bitte wiederholen Sie die Eingabe.",                                      // 150
    u"Es fehlt die Kundennummer!",                                                                                // 151
    u"Keinen Datensatz gefunden!",                                                                                // 152
    u"Die gewählte Datei ist leer!\nBitte wählen Sie eine andere Datei aus.",                                     // 153
    u"Ger. Bez.",                                                                                                 // 154
    u"Das Prüfdatum muss in der folgenden Form",                                                                  // 155
    u"eingegeben werden:  tt.mm.jjjj",                                                                            // 156
    u"Eingabe Prüfdatum",                                                                                         // 157
};

// Slots: failed, passed, yes, no, yes, no. German, French, English, Czech, Italian, Dutch.
constexpr std::array<std::array<QStringView, Lang::ResultWordSlots>, Lang::LanguageCount> kResultWords{{
    {u"n. OK", u"OK   ", u"ja   ", u"nein ", u"ja   ", u"nein "},
    {u"n. OK", u"OK   ", u"oui  ", u"non  ", u"oui  ", u"non  "},
    {u"no OK", u"OK   ", u"yes  ", u"no   ", u"yes  ", u"no   "},
    {u"N. OK", u"OK   ", u"Ano  ", u"Ne   ", u"Ano  ", u"Ne   "},
    {u"n. OK", u"OK   ", u"si   ", u"no   ", u"si   ", u"no   "},
    {u"n. OK", u"OK   ", u"Ja   ", u"Nee  ", u"Ja   ", u"Nee  "},
}};

// Uses a half-open range, so the upper end is excluded. With a size of 8, index 7 passes, and 8
// and -1 fail. Negative values are rejected as well, which is why the accessors below can subtract
// 1 or double an index before checking it.
constexpr bool inRange(int index, int size)
{
    return index >= 0 && index < size;
}
}

// Each enumerator's value is its entry number, so the cast alone selects the entry. For example,
// PowerFactor follows MainsVoltage = 42 by five, giving 47, and entry(47) reads kTextList[46].
// Going through entry also keeps the range check for any value cast into Text from an integer.
QString Lang::text(Text role)
{
    return entry(static_cast<int>(role));
}

// Entry numbers start at 1 and array indices at 0, hence the minus one before both the check and
// the lookup. Number 0 checks index -1 and comes back empty, 157 reads the last element, and 158
// is empty. toString copies the viewed characters into a QString the caller owns.
QString Lang::entry(int number)
{
    return inRange(number - 1, TextCount) ? kTextList[number - 1].toString() : QString();
}

// ItemTableSize / 2 leaves items 0 to 3, which map to table indices 0, 2, 4 and 6. The odd second
// entries of each pair are never returned here, including the one-character-shorter field at index
// 7. Because entry 26 is kItemTable[0], visualInspectionItem(item) gives the same text as entry(26
// + 2 * item). For example, item 3 gives index 6, which is also entry 32 and
// Text::VisualItemOtherParts.
QString Lang::visualInspectionItem(int item)
{
    return inRange(item, ItemTableSize / 2) ? itemTableEntry(2 * item) : QString();
}

// Unlike visualInspectionItem, this reaches every index 0 to 7, so the odd indices and the shorter
// field at 7 come back as stored. Code that needs fields of equal width should stay with the even
// indices.
QString Lang::itemTableEntry(int index)
{
    return inRange(index, ItemTableSize) ? kItemTable[index].toString() : QString();
}

// Always reads the row of protocolLanguage, which is 0, the first row of kResultWords. The
// ResultSlot values 0 to 5 are exactly the column numbers, so every enumerator passes the slot
// check. For example, Failed reads column 0 and Passed reads column 1 of that row.
QString Lang::resultWord(ResultSlot slot)
{
    return resultWord(protocolLanguage, slot);
}

// The first index picks the language row and the second the column, both from 0 to 5. For example,
// resultWord(2, Lang::No) reads row 2, column 3 and gives "no   ". Every word in the table is
// padded to five characters, so words for different slots and languages fill the same width in a
// protocol.
QString Lang::resultWord(int language, int slot)
{
    // A valid language with an invalid slot, or the reverse, is still empty; both indices must
    // pass before either array is touched.
    if (!inRange(language, LanguageCount) || !inRange(slot, ResultWordSlots))
        return {};
    // The inner array is indexed by slot only after both checks above have passed.
    return kResultWords[language][slot].toString();
}
