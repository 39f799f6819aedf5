/*
 * Judges a typed order number once, at construction, and keeps the verdict; orderNumber and
 * message are both derived from it.
 */
#include "masterdata/OrderNumberEntry.h"

// Blanks count toward the length: 24 characters are accepted and 25 are TooLong, even if the last
// ones are blanks. Only an empty string is Empty, so an entry of blanks only is accepted.
OrderNumberEntry::OrderNumberEntry(const QString& typed)
    : m_typed(typed)
    , m_verdict(typed.isEmpty()                ? Verdict::Empty
                    : typed.size() > MaxLength ? Verdict::TooLong
                                               : Verdict::Accepted)
{ }

QString OrderNumberEntry::orderNumber() const
{
    if (m_verdict != Verdict::Accepted)
        return {};
    QString text = m_typed;
    // Trailing blanks are removed after the length check. Example: "AB  " stores "AB", and "   "
    // stores an empty string.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString OrderNumberEntry::message() const
{
    switch (m_verdict) {
    case Verdict::Empty:
        return QStringLiteral("Es wurden keine Zeichen für die Auftragsnummer einegeben!\n"
                              "Bitte geben Sie eine Auftragsnummer ein.");
    case Verdict::TooLong:
        return QStringLiteral("Die Anzahl der Zeichen für die Auftragsnummer ist zu groß!\n"
                              "Bitte verringern Sie die Anzahle der Zeichen.");
    case Verdict::Accepted:
        break;
    }
    return {};
}
