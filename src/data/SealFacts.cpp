#include "data/SealFacts.h"

#include "data/SqlStatement.h"

namespace sealfacts {

QString select(bool oneTest)
{
    // A customer may have several address rows; its first by key holds the customer number. A blob
    // column's id is handed out even where there is no blob; the last column says whether there is.
    return QStringLiteral(
               "SELECT p.ID, p.ID_PID, d.PID, (SELECT FIRST 1 a.KUNDENNR FROM T_ADRESSEN a"
               " WHERE a.ID_KUNDE = d.ID_KUNDE ORDER BY a.ID), p.ID_PIDIND, p.PDATUM, p.DATEN, r.PRNAMEKURZ, p.PSERNR,"
               " IIF(p.DATEN IS NULL, 1, 0)"
               " FROM T_PDATEN p LEFT JOIN T_DATEN d ON d.ID_PID = p.ID_PID LEFT JOIN T_PRUEFER r ON r.ID = "
               "p.ID_PRUEFER")
        + (oneTest ? QStringLiteral(" WHERE p.ID = :ID") : QStringLiteral(" ORDER BY p.ID"));
}

StoredTestFacts fromRow(Database& db, const QVariantList& row)
{
    StoredTestFacts test;
    test.testId = row.value(0).toInt();
    test.idPid = row.value(1).toInt();
    SealedFacts& facts = test.facts;
    facts.pid = row.value(2).toString();
    facts.customerNumber = row.value(3).toString();
    facts.testIndex = row.value(4).toInt();
    facts.testDate = row.value(5).toDate();
    if (row.value(9).toInt() == 0)
        facts.record = blobs::read(db, row.value(6).toByteArray());
    facts.inspector = row.value(7).toString();
    facts.instrumentSerial = row.value(8).toString();
    return test;
}

}
