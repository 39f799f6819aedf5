#pragma once

#include <QString>

/// The fixed texts a protocol row is built from: the 157-entry text list, the visual-inspection
/// item table and the result words in six languages. Pure data, built at compile time, never
/// changed. Callers write a text into a row unchanged: several texts carry trailing blanks so
/// that they line up in the printed protocol.
class Lang
{
public:
    static constexpr int TextCount = 157;
    static constexpr int ItemTableSize = 8;
    static constexpr int LanguageCount = 6;
    static constexpr int ResultWordSlots = 6;
    /// Row of the result-word table used for protocols; nothing selects another language.
    static constexpr int protocolLanguage = 0;

    /// Texts that protocol rows use, named by role; the value is the entry number (from 1).
    enum class Text {
        VisualItemHousing = 26,
        VisualItemConnectingCable = 28,
        VisualItemMarkings = 30,
        VisualItemOtherParts = 32,
        MainsVoltage = 42,
        Current,
        ActivePower,
        ApparentPower,
        ReactivePower,
        PowerFactor,
        MainsFrequency,
        ProtectiveConductorResistance = 52,
        InsulationResistance = 53,
        AlternativeLeakageCurrent = 55,
        ProtectiveConductorCurrent = 57,
        TouchCurrent = 59,
        PrcdTestButton = 74,
        PrcdLTest,
        PrcdNTest,
        PrcdHalfRatedCurrent,
        PrcdRatedCurrent,
        PrcdFiveTimesRatedCurrent,
        PrcdRamp,
        PrcdTwoPole,
        PrcdThreePole,
        PrcdTypeS,
    };

    enum ResultSlot { Failed = 0, Passed = 1, Yes = 2, No = 3, YesAgain = 4, NoAgain = 5 };

    static QString text(Text role);
    /// Entry 1 to 157 of the text list; empty outside.
    static QString entry(int number);
    /// Item 0 to 3 (housing, connecting cable, markings, other parts): the first entry of its
    /// pair in the item table. Empty outside.
    static QString visualInspectionItem(int item);
    /// Entry 0 to 7 of the item table; empty outside.
    static QString itemTableEntry(int index);
    /// The word of `protocolLanguage` in that slot.
    static QString resultWord(ResultSlot slot);
    /// Empty for a language or slot outside the table.
    static QString resultWord(int language, int slot);
};
