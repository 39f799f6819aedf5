#pragma once

#include <QString>
#include <QStringList>

/// One line of qxtool's lists: the fields joined by tabs, ending in a line break. A field keeps a
/// tab, a line break or another control byte as an escape ("\t", "\n", "\r", "\x1B"), and a
/// backslash as "\\", so every row stays one line with the same number of fields and a reader can
/// get the texts back.
QString tabSeparatedLine(const QStringList& fields);
