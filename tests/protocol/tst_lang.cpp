/*
 * Checks Lang's numbered text table from 1 to TextCount, the item table that copies part of it,
 * the visual inspection items, the result words for each language column and the German words and
 * captions the protocol prints. The checks compare whole strings, trailing blanks included,
 * because the padding is part of each text.
 */
#include "protocol/CaptionTable.h"
#include "protocol/Lang.h"
#include "text/Cp1252.h"

#include <QTest>

class tst_Lang : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void everyTextIsWindows1252();
    void itemTableCopiesAreTheListEntries();
    void visualInspectionItemsUseFirstOfPair();
    void resultWords_data();
    void resultWords();
    void protocolUsesGermanWords();
};

void tst_Lang::entries_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    // The first and last entry of every block, so that a lost or doubled entry shows.
    QTest::newRow("1") << 1 << "Hinweis";
    QTest::newRow("6") << 6 << "Es wurden ";
    QTest::newRow("22") << 22 << "Wollen Sie das Prüfdatum korrigieren? Drücken Sie OK.\n";
    QTest::newRow("25") << 25 << "Prüfung OK!";
    QTest::newRow("26") << 26 << "Gehäuse              ";
    QTest::newRow("33") << 33 << "sonst. Teile        ";
    QTest::newRow("34") << 34 << "SK I  ";
    QTest::newRow("41") << 41 << "Messverfahren= direkt";
    QTest::newRow("42") << 42 << "Netzspannung  ";
    QTest::newRow("48") << 48 << "Netzfrequenz  ";
    QTest::newRow("49") << 49 << "Funktionstest   OK";
    QTest::newRow("52") << 52 << "Schutzleiterwiderstand";
    QTest::newRow("62") << 62 << "Ers.-Pat.-Ableit. m. Netz";
    QTest::newRow("65") << 65 << " ja  ";
    QTest::newRow("73") << 73 << "PELV";
    QTest::newRow("74") << 74 << "Taste TEST";
    QTest::newRow("83") << 83 << "PRCD Typ S";
    QTest::newRow("84") << 84 << "Liste der geprüften Geräte";
    QTest::newRow("97") << 97 << "sonst. Teile OK";
    QTest::newRow("98") << 98 << "Messung1";
    QTest::newRow("125") << 125 << "Grenwert MW7";
    QTest::newRow("126") << 126 << "Netzspannung";
    QTest::newRow("157") << 157 << "Eingabe Prüfdatum";
    // Numbers outside 1 to 157 return an empty string rather than failing.
    QTest::newRow("0 is outside") << 0 << "";
    QTest::newRow("158 is outside") << 158 << "";
}

void tst_Lang::entries()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(Lang::entry(number), text);
}

void tst_Lang::everyTextIsWindows1252()
{
    // Every entry must be non-empty and survive encoding to Windows-1252 and back unchanged, so no
    // character lies outside that code page.
    for (int number = 1; number <= Lang::TextCount; ++number) {
        const QString text = Lang::entry(number);
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(number)));
        QCOMPARE(cp1252::decode(cp1252::encode(text)), text);
    }
}

void tst_Lang::itemTableCopiesAreTheListEntries()
{
    for (int index = 0; index < Lang::ItemTableSize; ++index) {
        // Item table index i is list entry 26 + i, so index 0 is "Gehäuse" from entry 26; every
        // copy is 21 characters except index 7, entry 33, which is 20.
        QCOMPARE(Lang::entry(26 + index), Lang::itemTableEntry(index));
        QCOMPARE(Lang::itemTableEntry(index).size(), index == 7 ? 20 : 21);
    }
}

void tst_Lang::visualInspectionItemsUseFirstOfPair()
{
    // These items are padded to 21 characters, so item 3 differs from entry 33 by one blank; index
    // 4 lies past the four items and gives an empty string.
    QCOMPARE(Lang::visualInspectionItem(0), QStringLiteral("Gehäuse              "));
    QCOMPARE(Lang::visualInspectionItem(1), QStringLiteral("Anschlussleitung     "));
    QCOMPARE(Lang::visualInspectionItem(2), QStringLiteral("Aufschriften         "));
    QCOMPARE(Lang::visualInspectionItem(3), QStringLiteral("sonst. Teile         "));
    QCOMPARE(Lang::visualInspectionItem(4), QString());
    QCOMPARE(Lang::text(Lang::Text::VisualItemOtherParts), Lang::visualInspectionItem(3));
}

void tst_Lang::resultWords_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("words");

    // Slots in order: failed, passed, then two yes/no pairs, each word padded to 5 characters; the
    // numbers are the language columns these rows use.
    QTest::newRow("German") << 0 << QStringList{"n. OK", "OK   ", "ja   ", "nein ", "ja   ", "nein "};
    QTest::newRow("English") << 2 << QStringList{"no OK", "OK   ", "yes  ", "no   ", "yes  ", "no   "};
    QTest::newRow("Czech") << 3 << QStringList{"N. OK", "OK   ", "Ano  ", "Ne   ", "Ano  ", "Ne   "};
    QTest::newRow("Dutch") << 5 << QStringList{"n. OK", "OK   ", "Ja   ", "Nee  ", "Ja   ", "Nee  "};
}

void tst_Lang::resultWords()
{
    QFETCH(int, language);
    QFETCH(QStringList, words);
    for (int slot = 0; slot < Lang::ResultWordSlots; ++slot)
        QCOMPARE(Lang::resultWord(language, slot), words[slot]);
    // One past the last slot gives an empty string.
    QCOMPARE(Lang::resultWord(language, Lang::ResultWordSlots), QString());
}

void tst_Lang::protocolUsesGermanWords()
{
    QCOMPARE(Lang::protocolLanguage, 0);
    // With the protocol language at 0, these are the German words from slots 0 and 1.
    QCOMPARE(Lang::resultWord(Lang::Failed), QStringLiteral("n. OK"));
    QCOMPARE(Lang::resultWord(Lang::Passed), QStringLiteral("OK   "));
    QCOMPARE(CaptionTable::groupCaption(CaptionTable::Group::VisualInspection), QStringLiteral("Sichtkontrolle"));
    QCOMPARE(CaptionTable::groupCaption(CaptionTable::Group::Measurements), QStringLiteral("Messergebnisse"));
    QCOMPARE(CaptionTable::groupCaption(CaptionTable::Group::FunctionTest), QStringLiteral("Funktionstest"));
    QCOMPARE(CaptionTable::caption(2, 2), QStringLiteral("Funktion test"));
}

QTEST_GUILESS_MAIN(tst_Lang)
#include "tst_lang.moc"
