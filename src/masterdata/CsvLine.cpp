#include "masterdata/CsvLine.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// A spreadsheet takes a cell that starts with one of these as a formula (a name "=HYPERLINK(...)"
// would become a live link) unless a quote in front makes it text. A plain number keeps its sign
// and stays a number.
QString neutralisedFormula(const QString& text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    static const QRegularExpression kPlainNumber(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)*$"));
    if (text.isEmpty() || !kFormulaStarts.contains(text.front()) || kPlainNumber.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

QString csvField(QString text)
{
    text = neutralisedFormula(text);
    static const QString kNeedsQuotes = QStringLiteral(";\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return kNeedsQuotes.contains(c); }))
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(u';') + kLineEnd;
}
