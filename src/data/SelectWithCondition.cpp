/*
 * Adds a condition or an ORDER BY to a Firebird select. It scans the text for words outside quotes
 * and parentheses and splices text in at their positions. selectWithCondition finds the WHERE
 * after the first FROM and the first clause that follows it. selectWithOrder finds an existing
 * ORDER BY and the clause after it.
 */
#include "data/SelectWithCondition.h"

#include "data/DatabaseError.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {
struct Word
{
    QString upper;
    // Position of the word's first character in the scanned text.
    qsizetype at;
};

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The words that belong to the select itself: not in parentheses (subqueries, functions), not in
// quotes, not a name after a qualifier's dot.
std::vector<Word> topLevelWords(const QString& sql)
{
    std::vector<Word> words;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // A quote jumps to the next identical quote. A doubled quote inside a literal reads as two
        // literals in a row, which still ends at the right place. An unclosed quote ends the scan.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = sql.indexOf(c, i + 1);
            i = close < 0 ? sql.size() : close + 1;
        } else if (isWordPart(c)) {
            qsizetype end = i;
            while (end < sql.size() && isWordPart(sql[end]))
                ++end;
            // Words inside parentheses and words right after a dot are skipped; in p.ID only p is
            // kept.
            if (depth == 0 && (i == 0 || sql[i - 1] != u'.'))
                words.push_back({sql.sliced(i, end - i).toUpper(), i});
            i = end;
        } else {
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            ++i;
        }
    }
    return words;
}

// The clauses that follow WHERE in a Firebird select.
bool startsClauseAfterWhere(const QString& word, const QString& next)
{
    static const QStringList single = {"HAVING", "PLAN", "ROWS", "OFFSET", "FETCH"};
    return single.contains(word) || ((word == "GROUP" || word == "ORDER") && next == "BY")
        || (word == "FOR" && next == "UPDATE") || (word == "WITH" && next == "LOCK");
}
}

QString selectWithCondition(const QString& select, const QString& condition)
{
    // A blank condition returns the select unchanged.
    if (condition.trimmed().isEmpty())
        return select;
    const std::vector<Word> words = topLevelWords(select);
    if (std::any_of(words.begin(), words.end(), [](const Word& w) { return w.upper == "UNION"; }))
        throw DatabaseError("Eine Auswahlbedingung lässt sich nicht an eine Abfrage mit UNION anfügen.");

    qsizetype whereAt = -1;
    qsizetype tailAt = select.size();
    // The search starts at the first top-level FROM, so keywords in the select list are not taken.
    // Without a FROM the loop does nothing and the condition is appended at the end.
    const auto from = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.upper == "FROM"; });
    for (auto w = from; w != words.end(); ++w) {
        const QString next = w + 1 != words.end() ? (w + 1)->upper : QString();
        if (w->upper == "WHERE") {
            whereAt = w->at;
        } else if (startsClauseAfterWhere(w->upper, next)) {
            tailAt = w->at;
            break;
        }
    }

    // Trailing whitespace before the splice point is dropped, so the joined text has single
    // spaces.
    qsizetype headEnd = tailAt;
    while (headEnd > 0 && select[headEnd - 1].isSpace())
        --headEnd;
    const QString head = select.left(headEnd);
    const QString tail = select.sliced(tailAt);
    QString result;
    if (whereAt < 0) {
        result = head + " WHERE (" + condition + ")";
    } else {
        // The select's own condition in parentheses, so an OR in it cannot swallow the new one.
        const qsizetype ownAt = whereAt + qsizetype(sizeof("WHERE") - 1);
        result = head.left(ownAt) + " (" + head.sliced(ownAt).trimmed() + ") AND (" + condition + ")";
    }
    return tail.isEmpty() ? result : result + u' ' + tail;
}

QString selectWithOrder(const QString& select, const QString& order)
{
    if (order.trimmed().isEmpty())
        return select;
    static const QStringList afterOrder = {"ROWS", "OFFSET", "FETCH", "FOR", "WITH"};
    const std::vector<Word> words = topLevelWords(select);
    qsizetype orderAt = -1;
    qsizetype tailAt = select.size();
    for (auto w = words.begin(); w != words.end(); ++w) {
        const QString next = w + 1 != words.end() ? (w + 1)->upper : QString();
        if (w->upper == "ORDER" && next == "BY") {
            orderAt = w->at;
        } else if (afterOrder.contains(w->upper) && (orderAt >= 0 || w->upper != "WITH" || next == "LOCK")) {
            tailAt = w->at;
            break;
        }
    }
    // An existing ORDER BY is replaced, because the head stops before it. For example, "SELECT *
    // FROM T ORDER BY A ROWS 10" with "B" gives "SELECT * FROM T ORDER BY B ROWS 10".
    qsizetype headEnd = orderAt >= 0 ? orderAt : tailAt;
    while (headEnd > 0 && select[headEnd - 1].isSpace())
        --headEnd;
    const QString tail = select.sliced(tailAt);
    const QString result = select.left(headEnd) + " ORDER BY " + order;
    return tail.isEmpty() ? result : result + u' ' + tail;
}
