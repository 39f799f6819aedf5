#pragma once

#include <QString>

/// The select with a further condition (a filter's WHERE clause with named parameters): joined
/// with AND to the select's own WHERE, placed before GROUP BY, HAVING, PLAN, ORDER BY, ROWS and
/// the like. Only the select's own clauses count, not those in parentheses or quotes. The
/// condition is taken as it is written, so its parameters stay parameters. An empty condition
/// leaves the select unchanged; a UNION is refused, as the condition would bind one part only.
QString selectWithCondition(const QString& select, const QString& condition);

/// The select ordered by order (an ORDER BY list such as "9 DESC, 8") in place of its own ORDER
/// BY, or with one added before ROWS, OFFSET, FETCH and locking clauses. An empty order leaves
/// the select unchanged.
QString selectWithOrder(const QString& select, const QString& order);
