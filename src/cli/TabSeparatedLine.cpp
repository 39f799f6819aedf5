/*
 * Builds one tab-separated line by escaping each field and joining the results with tabs.
 */
#include "cli/TabSeparatedLine.h"

namespace {
QString escaped(const QString& field)
{
    QString text;
    text.reserve(field.size());
    for (const QChar c : field) {
        // Doubling the backslash keeps the escapes reversible: a field's own backslash can never
        // be read as the start of an escape.
        if (c == u'\\')
            text += QStringLiteral("\\\\");
        else if (c == u'\t')
            text += QStringLiteral("\\t");
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else if (c.category() == QChar::Other_Control)
            text += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            text += c;
    }
    return text;
}
}

QString tabSeparatedLine(const QStringList& fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const QString& field : fields)
        texts << escaped(field);
    return texts.join(u'\t') + u'\n';
}
