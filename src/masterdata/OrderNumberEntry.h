#pragma once

#include <QString>

/// What the order-number window accepts: T_PDATEN.PAUFTRAGNR holds 25 characters, the entry
/// at most 24, counted as typed; the stored order number has no trailing blanks.
class OrderNumberEntry
{
public:
    static constexpr int MaxLength = 24;
    enum class Verdict { Accepted, Empty, TooLong };

    explicit OrderNumberEntry(const QString& typed);

    Verdict verdict() const { return m_verdict; }
    /// The order number to store; empty when refused, or when the entry held blanks only.
    QString orderNumber() const;
    /// The message a refused entry brings (title "Error"); empty when accepted.
    QString message() const;

private:
    QString m_typed;
    Verdict m_verdict;
};
