/*
 * Checks the named fields of the current row in list order and throws at the first null one; an
 * empty list passes.
 */
#include "data/RequiredFields.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"

void requireFieldValues(DataSet& dataSet, const QStringList& fields)
{
    for (const QString& name : fields)
        if (dataSet.field(name).isNull())
            throw DatabaseError(QString("Feld '%1' muss einen Wert haben").arg(name));
}
