#pragma once

#include <QString>
#include <QStringList>

/// A statement text with named parameters (`:NAME`, `:OLD_NAME`) turned into the engine's
/// positional form, with the names in order of appearance. In an `EXECUTE BLOCK` only the block's
/// parameter list (`P INTEGER = :NAME`) holds parameters; its body's `:VARIABLE`s stay as written.
struct NamedSql
{
    QString positional;
    QStringList paramNames;

    static NamedSql parse(const QString& sql);
};
