#pragma once

#include "data/TestKey.h"

#include <QString>

class Database;

/// Stores the comment of a test that has none yet (PCOMMENT of its T_PDATEN row) and commits.
/// A comment is entered once and then stays, so one that another workplace stored meanwhile is
/// not overwritten: false then, and when the test is gone; nothing is written in either case.
bool storeTestComment(Database& db, TestKey test, const QString& comment);
