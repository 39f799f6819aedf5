/*
 * Writes each finding to err as its own "Hinweis: " line; an empty list writes nothing.
 */
#include "cli/CliFindings.h"

#include <QTextStream>

void reportImpossibleNextDates(const QStringList& findings, QTextStream& err)
{
    for (const QString& finding : findings)
        err << "Hinweis: " << finding << "\n";
}
