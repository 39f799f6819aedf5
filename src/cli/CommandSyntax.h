#pragma once

#include <QString>
#include <QStringList>

/// What a qxtool command takes: options followed by a value, options that stand alone, and at
/// most how many arguments besides them. A call that gives anything else is refused before the
/// command reads a file, so a mistyped option never passes silently as "not given".
struct CommandSyntax
{
    QStringList valueOptions;
    QStringList flags;
    int maxArguments = 0;

    /// Empty when args fit; otherwise a German sentence naming the first argument that does not:
    /// an unknown option, an option given twice or without its value, one argument too many.
    QString fault(const QStringList& args) const;
};
