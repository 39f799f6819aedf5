#pragma once

#include <QList>
#include <QStringList>

/// What the engine reported beside its text: its error codes in order, the text arguments they
/// carry (an operation, a file name, a column), and the system's error number of a failed file
/// operation (0 when there was none).
struct EngineStatus
{
    QList<qint64> codes;
    QStringList arguments;
    int systemError = 0;

    bool has(qint64 code) const { return codes.contains(code); }
    bool isEmpty() const { return codes.isEmpty(); }
};
