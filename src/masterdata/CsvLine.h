#pragma once

#include <QStringList>

/// One line of a table a German spreadsheet opens without questions: fields separated by ';',
/// quoted where a field holds ';', a quote or a line break, ending in CR LF. A field that a
/// spreadsheet would take as a formula (it starts with '=', '+', '-', '@', a tab or CR and is no
/// plain number) gets a leading "'".
QString csvLine(const QStringList& fields);
