// libFuzzer target: any 256 bytes as a tester record through protocol generation and the texts
// the reports print from a record.
#include "protocol/ProtocolGenerator.h"
#include "record/TesterRecord.h"

#include <QDate>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

void checkCharacters(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSurrogate() || c.category() == QChar::Other_NotAssigned)
            finding("text with a character that is no character", text);
    }
}

// Every text generation writes must be readable: real characters, and no number printed as "nan"
// or "inf" (a value the record cannot hold reads as "---").
void checkReadable(const QString& text)
{
    checkCharacters(text);
    static const QRegularExpression notANumber(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (notANumber.match(text).hasMatch())
        finding("number printed as nan or inf", text);
}

// Texts that come from the program's tables must fit the column they are stored in (T_PROTOKOLL,
// T_DATEN, T_PDATEN); a longer one would be cut without notice when it is posted. Values are left
// out: a limit such as 1e8 Ohm, which no tester sends, prints wider than its column.
void checkWidth(const QString& text, int width)
{
    if (text.size() > width)
        finding("text wider than its column", text);
}

void checkFixedText(const QString& text, int width)
{
    checkReadable(text);
    checkWidth(text, width);
}

// The record's own texts are what the tester's user typed: "inf" may be one.
void checkRecordText(const QString& text, int width)
{
    checkCharacters(text);
    checkWidth(text, width);
}

class CheckingSink : public ProtocolRowSink
{
public:
    void appendProtocolRow(int protocolPosition, const ProtocolRow& row) override
    {
        if (protocolPosition != ++m_rows)
            finding("protocol positions out of order", QString::number(protocolPosition));
        checkFixedText(row.PSTEP, 30);
        checkFixedText(row.PRMESS, 35);
        for (const QString* value : {&row.PRMWERT, &row.PRZUSATZ, &row.PRZUSATZ1, &row.PRGWERT})
            checkReadable(*value);
    }

private:
    int m_rows = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size != TesterRecord::Size)
        return -1; // not a record: kept out of the corpus
    const TesterRecord record = TesterRecord::fromBytes(QByteArrayView(data, qsizetype(size)));

    CheckingSink withResultTexts;
    generateProtocol(record, {"i.O.", "n.i.O."}, withResultTexts);
    // Without result rows in T_PRERG the result words stand in.
    CheckingSink withoutResultTexts;
    generateProtocol(record, {}, withoutResultTexts);

    // The record's own texts, as the device list, the protocol head and the stored test show them.
    checkRecordText(record.pid(), 35);
    checkRecordText(record.device_name(), 35);
    checkRecordText(record.customer(), 35);
    checkRecordText(record.tester(), 20);
    checkRecordText(record.instrument_serial(), 25);
    const QString date = formatTestDate(record.test_date());
    if (testDateOf(record.test_date()).isValid() && date.size() != 10)
        finding("a valid test date printed in another form", date);
    return 0;
}
