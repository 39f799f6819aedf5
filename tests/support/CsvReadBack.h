#pragma once

#include <QList>
#include <QStringList>

/// The rows of a CSV file as Python's csv module reads it (UTF-8 with an optional byte-order
/// mark, ';' separated): an independent reader, so quoting mistakes of ours cannot cancel out.
/// Empty on failure; the reason goes to the test log.
QList<QStringList> readCsvWithPython(const QString& path);
