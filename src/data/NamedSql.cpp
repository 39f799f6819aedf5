/*
 * Rewrites each :NAME outside quotes into ? and collects the names in upper case, in the order
 * they appear. In an EXECUTE BLOCK, only the parenthesised parameter list may hold parameters;
 * parametersEnd finds where that list ends. Before parameters can be matched by name, the engine
 * needs the positional text.
 */
#include "data/NamedSql.h"

#include <QRegularExpression>

namespace {
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNamePart(QChar c)
{
    // A '$' or a digit may continue a name but cannot start one.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}
// Where parameters may stand: in a block, only its parameter list takes values, while the body
// names the block's own variables with a colon. Elsewhere the whole text.
qsizetype parametersEnd(const QString& sql)
{
    static const QRegularExpression block(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\s*"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = block.match(sql);
    if (!head.hasMatch())
        return sql.size();
    const qsizetype from = head.capturedEnd();
    // A block without a parameter list takes no parameters: the limit falls right after "EXECUTE
    // BLOCK".
    if (from >= sql.size() || sql[from] != u'(')
        return from;
    // Nested parentheses are counted by depth, and the list's own closing one sets the limit.
    int depth = 0;
    for (qsizetype i = from; i < sql.size(); ++i) {
        if (sql[i] == u'(')
            ++depth;
        else if (sql[i] == u')' && --depth == 0)
            return i;
    }
    // If the closing parenthesis is never found, the whole text counts.
    return sql.size();
}
}

NamedSql NamedSql::parse(const QString& sql)
{
    NamedSql result;
    result.positional.reserve(sql.size());
    const qsizetype paramsEnd = parametersEnd(sql);
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside quotes, text is copied unchanged until the same quote character closes them.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u':' && i < paramsEnd && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
            result.paramNames.append(sql.mid(i + 1, end - i - 1).toUpper());
            result.positional += u'?';
            // Skips past the name, so its characters are not copied.
            i = end - 1;
            continue;
        }
        result.positional += c;
    }
    return result;
}
