#include "data/NamedSql.h"

namespace {
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}
}

NamedSql NamedSql::parse(const QString& sql)
{
    NamedSql result;
    result.positional.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
            result.paramNames.append(sql.mid(i + 1, end - i - 1).toUpper());
            result.positional += u'?';
            i = end - 1;
            continue;
        }
        result.positional += c;
    }
    return result;
}
