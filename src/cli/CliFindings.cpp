#include "cli/CliFindings.h"

#include "masterdata/ImpossibleNextDates.h"

#include <QTextStream>

void reportImpossibleNextDates(DataSet& deviceList, QTextStream& err)
{
    for (const QString& finding : impossibleNextDates(deviceList))
        err << "Hinweis: " << finding << "\n";
}
