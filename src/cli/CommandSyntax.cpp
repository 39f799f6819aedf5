/*
 * Checks a command's arguments against its CommandSyntax in a single pass and returns the first
 * violation found as a German sentence.
 */
#include "cli/CommandSyntax.h"

namespace {
bool looksLikeOption(const QString& arg)
{
    // A lone "-" counts as an argument, not as an option.
    return arg.size() > 1 && arg.startsWith(u'-');
}
}

QString CommandSyntax::fault(const QStringList& args) const
{
    QStringList seen;
    int arguments = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!looksLikeOption(arg)) {
            // The count is raised before the comparison, so with maxArguments 1 the second
            // non-option is the one named.
            if (++arguments > maxArguments)
                return QString("Das Argument \"%1\" ist zu viel.").arg(arg);
            continue;
        }
        const bool takesValue = valueOptions.contains(arg);
        if (!takesValue && !flags.contains(arg))
            return QString("Die Option \"%1\" gibt es für diesen Befehl nicht.").arg(arg);
        if (seen.contains(arg))
            return QString("Die Option \"%1\" ist mehrfach angegeben.").arg(arg);
        seen << arg;
        // The value is consumed by skipping the next entry, so a value starting with "-" is not
        // taken for an option; an option in last place has no value.
        if (takesValue && ++i >= args.size())
            return QString("Der Option \"%1\" fehlt ihr Wert.").arg(arg);
    }
    return {};
}
